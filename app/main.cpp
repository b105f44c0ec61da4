// The detonaut program: flags, start-up and the frame loop live in
// engine::app::Application; this file says which scenes exist and where play starts.
#include "engine/app/Application.h"
#include "engine/app/DemoScene.h"

namespace {

/// Every scene the program can open. The game's own scenes register here as they
/// are written; until then the engine demo is the whole program.
void registerScenes() { engine::app::registerDemoScene(); }

}  // namespace

int main(int argc, char** argv) {
  engine::app::AppConfig config;
  config.defaultScene = engine::app::kDemoSceneName;
  config.registerScenes = registerScenes;
  return engine::app::Application::main(argc, argv, std::move(config));
}
