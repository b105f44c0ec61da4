// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates and assets looked up by resource path, e.g. "Creatures/Walker" or
// "Items\\3" ('\\' and '/' are the same separator). Templates are objects outside
// every scene: they never update, and a change to one changes the copies made after it.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Resources {
 public:
  /// Creates (or replaces) an empty template at `path` and returns it for configuring.
  static GameObject& createTemplate(const std::string& path, std::string name = {});
  /// Stores an existing object hierarchy as the template at `path`.
  static GameObject& registerTemplate(const std::string& path, std::shared_ptr<GameObject> object);
  /// The template at `path`, or nullptr. Paths are compared exactly; "\\" and "/" are
  /// treated as the same separator.
  static GameObject* load(const std::string& path);
  static bool hasTemplate(const std::string& path);
  /// Every template path under `folder` ("Items" gives "Items/<name>"...).
  static std::vector<std::string> templatePaths(const std::string& folder = {});

  /// Any shared asset (clips, sprites, tiles, sounds) by type and path.
  /// `T` and `const T` name the same asset: it is kept once, by its plain type.
  template <class T>
  static void registerAsset(const std::string& path, std::shared_ptr<T> asset) {
    using Plain = std::remove_cv_t<T>;
    assets()[{std::type_index(typeid(Plain)), normalise(path)}] =
        std::const_pointer_cast<Plain>(std::shared_ptr<const Plain>(std::move(asset)));
  }
  /// The asset at `path`, or nullptr when there is none of that type.
  template <class T>
  static std::shared_ptr<T> loadAsset(const std::string& path) {
    using Plain = std::remove_cv_t<T>;
    auto it = assets().find({std::type_index(typeid(Plain)), normalise(path)});
    if (it == assets().end()) return nullptr;
    if (auto* p = std::any_cast<std::shared_ptr<Plain>>(&it->second)) return *p;
    return nullptr;
  }
  template <class T>
  static std::vector<std::string> assetPaths() {
    std::vector<std::string> out;
    for (auto& [k, v] : assets())
      if (k.first == std::type_index(typeid(std::remove_cv_t<T>))) out.push_back(k.second);
    return out;
  }

  static void clear();
  static std::string normalise(const std::string& path);

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::any>& assets();
  static std::map<std::string, std::shared_ptr<GameObject>>& templates();
};

}  // namespace engine
