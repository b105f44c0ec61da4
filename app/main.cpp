// SPDX-License-Identifier: GPL-3.0-or-later
// The detonaut program: flags, start-up and the frame loop live in
// engine::app::Application; this file says which scenes exist and where play starts.
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/DemoScene.h"
#include "game/content/art/GameIcon.h"
#include "game/content/art/RegisterArt.h"
#include "game/menus/MenuScene.h"
#include "game/modes/GameVersion.h"
#include "game/modes/SoundSettings.h"
#include "game/multiplayer/BluetoothSetting.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/Transports.h"
#include "game/multiplayer/discovery/DiscoveryWays.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/Content.h"
#include "game/scenes/SceneNotices.h"

namespace {

/// Every scene the program can open: the engine demo, the main menu, the campaign levels
/// whose maps exist, and the scene that continues the stored campaign directly; and the
/// player's sound options, heard from the first scene on.
void registerScenes() {
  engine::app::registerDemoScene();
  game::content::registerContent();
  game::registerMenuScene();
  game::content::registerScenes(engine::app::assetPath("levels"));
  game::SoundSettings::start();
}

/// An installed game cannot start without its whole campaign; only the engine's sandbox does
/// without it, and a folder DETONAUT_ASSETS_DIR names may hold a few levels on purpose.
std::string checkAssets(const std::string& firstScene) {
  if (firstScene == engine::app::kDemoSceneName || engine::app::assetsDirFromEnvironment()) return {};
  return game::content::missingCampaignLevel(engine::app::assetPath("levels"));
}

}  // namespace

int main(int argc, char** argv) {
  engine::app::AppConfig config;
  config.defaultScene = game::kMenuSceneName;
  // The art is drawn while the store and the window open.
  config.prepare = game::content::prepareArt;
  config.registerScenes = registerScenes;
  // A run without a window never shows a picture.
  config.withoutWindow = game::content::keepNoArtPixels;
  config.checkAssets = checkAssets;
  config.windowIcon = [] { return game::content::gameIcon(4 * game::content::kIconArtSize); };
  config.version = game::versionText();
  config.windowTitle = "Detonaut";
  config.everyFrame = game::SoundSettings::readKeys;
  config.configure = [](const engine::app::Options& options) {
    if (std::string bad = game::BluetoothSetting::check(); !bad.empty()) return bad;
    if (std::string bad = game::discovery::DiscoveryWays::check(); !bad.empty()) return bad;
    return game::NetworkSettings::configure(options.port, options.listenAddress,
                                            [](const char* name) { return std::getenv(name); });
  };
  const int status = engine::app::Application::main(argc, argv, std::move(config));
  game::content::finishArt();
  // A connection thread still running ends here, before the program does.
  game::shutdownAllTransports();
  return status;
}
