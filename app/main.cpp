// The detonaut program: flags, start-up and the frame loop live in
// engine::app::Application; this file says which scenes exist and where play starts.
#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/DemoScene.h"
#include "game/content/Content.h"
#include "game/content/levels/SceneNotices.h"

namespace {

/// Every scene the program can open: the engine demo, the campaign levels whose maps
/// exist, and the start-up scene that continues the stored campaign.
void registerScenes() {
  engine::app::registerDemoScene();
  game::content::registerContent();
  game::content::registerScenes(engine::app::assetPath("levels"));
}

}  // namespace

int main(int argc, char** argv) {
  engine::app::AppConfig config;
  // Until the main menu exists, the program continues the campaign where the record says.
  config.defaultScene = game::content::kContinueScene;
  config.registerScenes = registerScenes;
  return engine::app::Application::main(argc, argv, std::move(config));
}
