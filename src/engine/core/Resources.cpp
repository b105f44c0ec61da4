// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Resources.h"

#include <algorithm>

namespace engine {

// Keeps templates and typed assets in two maps shared by the whole process, each built on first
// use. Templates are stored and looked up under normalised paths, so either separator reaches the
// same entry. Callers get plain references or pointers to templates, which do not keep them alive
// once an entry is replaced or cleared.
std::map<Resources::Key, std::any>& Resources::assets() {
  static std::map<Key, std::any> a;
  return a;
}

std::map<std::string, std::shared_ptr<GameObject>>& Resources::templates() {
  static std::map<std::string, std::shared_ptr<GameObject>> t;
  return t;
}

std::string Resources::normalise(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

GameObject& Resources::createTemplate(const std::string& path, std::string name) {
  if (name.empty()) {
    auto p = normalise(path);
    auto slash = p.find_last_of('/');
    // "Items\\3" becomes "Items/3" and gives the name "3"; a path without a separator is used
    // whole.
    name = slash == std::string::npos ? p : p.substr(slash + 1);
  }
  return registerTemplate(path, std::make_shared<GameObject>(std::move(name)));
}

GameObject& Resources::registerTemplate(const std::string& path, std::shared_ptr<GameObject> object) {
  // Taken before the move below empties `object`, which must not be null.
  GameObject& ref = *object;
  templates()[normalise(path)] = std::move(object);
  return ref;
}

GameObject* Resources::load(const std::string& path) {
  auto it = templates().find(normalise(path));
  return it == templates().end() ? nullptr : it->second.get();
}

bool Resources::hasTemplate(const std::string& path) { return load(path) != nullptr; }

std::vector<std::string> Resources::templatePaths(const std::string& folder) {
  std::vector<std::string> out;
  // The added slash keeps "Items" from matching "ItemsOld/1"; an empty prefix matches every path.
  std::string prefix = folder.empty() ? std::string{} : normalise(folder) + "/";
  for (auto& [k, v] : templates())
    if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
  return out;
}

void Resources::clear() {
  templates().clear();
  assets().clear();
}

}  // namespace engine
