// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/SceneNotices.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/modes/SceneController.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/ui/ScreenKit.h"

namespace game::content {

namespace {

// Gives the program somewhere to go when a scene has no builder, and a way to start straight in
// the campaign. The missing-scene handler stores the requested name in Session and loads the
// notice scene; its builder shows that name and passes it to a NotBuiltNotice, which waits, then
// loads the menu or quits. Session carries the name across because a builder receives only the
// scene. The start-up scene holds a ContinueCampaign, which fills in the session and loads the
// recorded level.
engine::Label& addLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, float y, float size, engine::Color colour) {
  // The box is 1.6 times as high as the font size, so the 56 title gets 89.6 units.
  return screen::label(scene, parent, name, text, {0.0f, y}, {1100.0f, size * 1.6f}, size, colour, true);
}

void buildNotice(engine::Scene& scene) {
  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.addComponent<engine::Camera>().backgroundColor = engine::Color{0.09f, 0.06f, 0.08f, 1.0f};
  engine::Canvas& canvas = engine::Canvas::create(scene, "Notice");
  const std::string& missing = Session::get().missingScene;
  // Only chooses the closing line's wording; leave() asks again after the wait and decides what
  // happens.
  const bool menu = engine::SceneManager::hasBuilder(SceneController::kMenuScene);
  addLabel(scene, canvas.gameObject(), "Title", missing.empty() ? "Not built yet" : missing, 70.0f, 56.0f,
           screen::kTitle);
  addLabel(scene, canvas.gameObject(), "Message", "This part of the game is not built yet.", -10.0f, 32.0f,
           screen::kText);
  addLabel(scene, canvas.gameObject(), "Next", menu ? "Back to the menu..." : "Closing the game...", -70.0f,
           24.0f, engine::Color{0.85f, 0.78f, 0.70f, 1.0f});
  // The component keeps its own copy of the name, which leave() writes to the log when it quits.
  scene.createObject("Notice Timer").addComponent<NotBuiltNotice>().missingScene = missing;
}

void buildContinue(engine::Scene& scene) {
  auto& cameraObject = scene.createObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.addComponent<engine::Camera>().backgroundColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
  scene.createObject("Continue").addComponent<ContinueCampaign>();
}

}  // namespace

const std::string& lastMissingScene() { return Session::get().missingScene; }

engine::Sequence NotBuiltNotice::leave() {
  // Real time: the notice reads the same whatever the game's time scale.
  co_await engine::waitRealtime(kSeconds);
  if (engine::SceneManager::hasBuilder(SceneController::kMenuScene)) {
    engine::SceneManager::loadScene(SceneController::kMenuScene);
  } else {
    engine::log::info("no menu scene yet: closing after the notice for \"" + missingScene + "\"");
    engine::app::Application::quit();
  }
}

// leave() is a coroutine, so start() returns at once and the wait runs across later frames.
void NotBuiltNotice::start() { startSequence(leave()); }

void ContinueCampaign::start() {
  // What the main menu does before it loads the campaign.
  Session::setMode(GameModeState::SINGLEPLAYER);
  Session::get().saveSlot = std::string(SaveKeys::SINGLE);
  Session::get().points = 0;
  Session::get().bestPoints = 0;
  const PlayerData record = Save::getSave(SaveKeys::playerKey(SaveKeys::SINGLE, 1));
  // The session fields are set before this load, so the level starts with the right mode, save
  // slot and zeroed points.
  engine::SceneManager::loadScene(record.playedLevel);
}

void registerSceneNotices() {
  // The handler below loads this scene, so without its builder a missing scene would lead to
  // another missing scene.
  engine::SceneManager::registerBuilder(kNotBuiltScene, buildNotice);
  engine::SceneManager::registerBuilder(kContinueScene, buildContinue);
  engine::SceneManager::setMissingSceneHandler([](const std::string& name) {
    engine::log::warning("scene \"" + name + "\" is not built yet");
    // Stored before the load, since buildNotice reads it for the title.
    Session::get().missingScene = name;
    engine::SceneManager::loadScene(kNotBuiltScene);
  });
}

}  // namespace game::content
