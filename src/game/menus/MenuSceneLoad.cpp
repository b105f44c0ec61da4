// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuSceneLoad.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/menus/MenuNotice.h"
#include "game/persistence/Session.h"

namespace game {

// Asks whether a builder is registered before requesting a scene change, so a refused load ends in
// a notice and false. The campaign path finds its scene by build index, prepares the session and
// then goes through the same load.
bool loadMenuScene(const std::string& scene) {
  if (!engine::SceneManager::hasBuilder(scene)) {
    MenuNotice::show(scene + " is not built yet");
    return false;
  }
  engine::Trace::event("menu_load", {{"scene", scene}});
  engine::SceneManager::loadScene(scene);
  return true;
}

bool loadCampaignLevel(std::int32_t buildIndex) {
  const std::string scene = engine::SceneManager::getSceneNameByBuildIndex(buildIndex);
  if (scene.empty()) return false;
  if (!engine::SceneManager::hasBuilder(scene)) {
    MenuNotice::show(scene + " is not built yet");
    return false;
  }
  // Set only after the builder check, so a refused level leaves the session's mode and slot
  // untouched.
  Session::setMode(GameModeState::SINGLEPLAYER);
  Session::get().saveSlot = "single";
  return loadMenuScene(scene);
}

}  // namespace game
