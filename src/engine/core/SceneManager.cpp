// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
  std::vector<std::string> buildList;
  std::map<std::string, SceneManager::Builder> builders;
  std::function<void(const std::string&)> missing;
  std::function<void(Scene&)> loaded;
  std::unique_ptr<Scene> active;
  std::optional<std::string> pending;
};
Registry& reg() {
  static Registry r;
  return r;
}
}  // namespace

void SceneManager::setBuildList(std::vector<std::string> names) { reg().buildList = std::move(names); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(reg().buildList.size()); }

std::string SceneManager::getSceneNameByBuildIndex(int buildIndex) {
  auto& l = reg().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) return {};
  return l[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::getBuildIndexByName(const std::string& name) {
  auto& l = reg().buildList;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::scenePathFor(const std::string& name) { return "scenes/" + name + ".scene"; }

void SceneManager::registerBuilder(const std::string& name, Builder builder) {
  reg().builders[name] = std::move(builder);
}

bool SceneManager::hasBuilder(const std::string& name) { return reg().builders.count(name) > 0; }

void SceneManager::setMissingSceneHandler(std::function<void(const std::string&)> handler) {
  reg().missing = std::move(handler);
}

void SceneManager::loadScene(const std::string& name) { reg().pending = name; }

void SceneManager::loadScene(int buildIndex) {
  auto name = getSceneNameByBuildIndex(buildIndex);
  if (name.empty()) {
    log::warning("no scene at build index " + std::to_string(buildIndex));
    if (reg().missing) reg().missing("#" + std::to_string(buildIndex));
    return;
  }
  loadScene(name);
}

bool SceneManager::hasPendingLoad() { return reg().pending.has_value(); }

bool SceneManager::loadSceneNow(const std::string& name) {
  auto& r = reg();
  // Rule: the scene a frame or a physics step is running over is not replaced under it
  // (its objects would be destroyed while their calls are on the stack). Released: the
  // load waits for the end of the frame, as loadScene does.
  if (r.active && !ENGINE_ASSERT(!r.active->locked(),
                                 "a scene is loaded now only between frames; inside a frame use loadScene")) {
    r.pending = name;
    return false;
  }
  auto it = r.builders.find(name);
  if (it == r.builders.end()) {
    if (r.missing)
      r.missing(name);
    else
      log::warning("scene \"" + name + "\" is not available");
    return false;
  }
  // The old scene goes first, so its onDestroy hooks run before the new scene's awake.
  r.active.reset();
  r.active = std::make_unique<Scene>(name, getBuildIndexByName(name), scenePathFor(name));
  auto builder = it->second;  // a builder may register others; keep a copy
  builder(*r.active);
  if (r.loaded) r.loaded(*r.active);
  return true;
}

void SceneManager::applyPendingLoad() {
  auto& r = reg();
  if (!r.pending) return;
  auto name = *r.pending;
  r.pending.reset();
  loadSceneNow(name);
}

Scene& SceneManager::activeScene() {
  auto& r = reg();
  if (!r.active) r.active = std::make_unique<Scene>("", -1, "");
  return *r.active;
}

void SceneManager::setSceneLoadedListener(std::function<void(Scene&)> listener) {
  reg().loaded = std::move(listener);
}

void SceneManager::reset() {
  auto& r = reg();
  r.active.reset();
  r.pending.reset();
  r.builders.clear();
  r.missing = nullptr;
  r.loaded = nullptr;
  r.buildList.clear();
}

}  // namespace engine
