// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/SurvivalScene.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/TemplateKit.h"
#include "game/content/sound/AudioController.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/survival/SurvivalController.h"
#include "game/modes/survival/SurvivalStatistic.h"
#include "game/modes/survival/SurvivalTemplates.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/LayerNames.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/PowerUpKind.h"
#include "game/scenes/LevelGrid.h"
#include "game/scenes/LevelPanels.h"
#include "game/scenes/MapFolder.h"
#include "game/scenes/ModeControllerCanvas.h"
#include "game/scenes/ModeScene.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/ScreenKit.h"
#include "game/world/WorldTemplates.h"

namespace game {

namespace {

namespace fs = std::filesystem;
// The screen pieces (nodes, images, labels, the bar) are the shared kit's.
using namespace screen;
using engine::GameObject;
using engine::Vec2;

// Night-arena palette of the survival screens: the campaign's warm panels, a cooler ground.
constexpr ModePalette kPalette{.bar = {0.07f, 0.07f, 0.10f, 0.80f},
                               .backdrop = {0.06f, 0.05f, 0.09f, 1.0f},
                               .panel = {0.14f, 0.11f, 0.16f, 0.96f},
                               .edge = {0.62f, 0.38f, 0.22f, 1.0f},
                               .dim = {0.80f, 0.76f, 0.72f, 1.0f},
                               .ground = {0.08f, 0.07f, 0.11f, 1.0f}};

/// "Survival Controller": the score screen, its backdrop and the curtain over everything.
GameObject& createSurvivalController(engine::Scene& scene) {
  const auto canvas =
      ModeControllerCanvas<SurvivalController>::create(scene, "Survival Controller", kPalette.backdrop);
  GameObject& text = canvas.text;
  GameObject& title =
      node(scene, "Title", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, 200.0f});
  label(title, "SURVIVAL", 96.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  GameObject& rule = node(scene, "Rule", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 4.0f}, {0.0f, 132.0f});
  image(rule, kPalette.edge);

  struct Column {
    const char* name;
    const char* caption;
    const char* icon;
    float x;
  };
  for (const Column& c : {Column{"Best Score", "BEST SCORE", "Sprites/UI/Star", -220.0f},
                          Column{"Position", "BEST PLACE", "Sprites/UI/Check", 220.0f}}) {
    GameObject& caption = node(scene, std::string(c.name) + " Caption", text, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {400.0f, 50.0f}, {c.x, 70.0f});
    label(caption, c.caption, 34.0f, engine::TextAlignment::MiddleCenter, kPalette.dim, true);
    if (auto icon = sprite(c.icon)) {
      GameObject& pic = node(scene, std::string(c.name) + " Icon", text, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {56.0f, 56.0f}, {c.x, 20.0f});
      picture(pic, icon);
    }
    GameObject& value =
        node(scene, c.name, text, {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 130.0f}, {c.x, -60.0f});
    label(value, "0", 110.0f, engine::TextAlignment::MiddleCenter, kText, true);
  }
  GameObject& hint = node(scene, "Hint", text, {0.5f, 0.0f}, {0.5f, 0.0f}, {1000.0f, 40.0f}, {0.0f, 110.0f});
  label(hint, "Every monster that falls brings two more. Hold out as long as you can.", 26.0f,
        engine::TextAlignment::MiddleCenter, kPalette.dim, false);

  canvas.addCurtainAndPause(scene, kPalette.pausePanel(), "Leave", "LEAVE", &SurvivalController::Leave);
  return canvas.root;
}

/// The object tagged "Statistic" with its SurvivalStatistic and the bar along the top.
GameObject& createSurvivalStatistic(engine::Scene& scene) {
  auto [root, bar] = statisticBar(scene, kPalette.bar);
  // The campaign's entries, the clock counting up beside the lives; the place last.
  const content::ScoreEntries entries = content::addScoreEntries(scene, bar,
                                                                 {{{{0.0f, 0.5f}, 150.0f, 110.0f, "3"},
                                                                   {{0.0f, 0.5f}, 290.0f, 190.0f, "00:00"},
                                                                   {{1.0f, 0.5f}, -470.0f, 170.0f, "0"},
                                                                   {{1.0f, 0.5f}, -270.0f, 190.0f, "0"}}});
  GameObject& place =
      statEntry(scene, "Place", bar, {1.0f, 0.5f}, {1.0f, 0.5f}, {-150.0f, 0.0f}, 110.0f, "", "PLACE", "95");

  auto& panel = root.addComponent<SurvivalStatistic>();
  entries.wireInto(panel);
  panel.place = place.findChild("Text");
  return root;
}

/// One arena: a grid tagged "Grid" named after the map, its floor, its walls and builder.
void createArena(engine::Scene& scene, const fs::path& mapPath) {
  const engine::TiledMap map = content::loadLevelMap(mapPath);
  std::string name = map.properties.getString("arenaName");
  if (name.empty()) name = mapPath.stem().string();
  GameObject& grid = content::createLevelGrid(scene, map, name);

  GameObject* walls = grid.findChild("Walls");
  auto& builder = walls->addComponent<SurvivalTileMap>();
  builder.player = engine::Resources::load(std::string(kPlayerTemplate));
  const TypeOfSurvivalBlock look = survivalBlockLookOf(map.properties.getString("brickLook"));
  builder.brick = engine::Resources::load(survivalBlockTemplatePath(look));
  if (!builder.brick)
    engine::log::warning(map.path + ": no brick template \"" + survivalBlockTemplatePath(look) + "\"");
  for (int k = 0; k < kPowerUpKindCount; ++k)
    builder.powerUps.emplace_back(engine::Resources::load(boostTemplatePath(static_cast<PowerUpKind>(k))));
  // A brick never appears on anyone, nor on a bomb, a blast, a block or a power-up.
  builder.whatToCollide = kit::maskOf({"Player", "BombPass", "BlockPass", "BombAndBlockPass", "Enemy", "Bomb",
                                       "Explosion", "Block", "Boost", "Boss"});
}

}  // namespace

std::vector<fs::path> survivalArenaMaps(const fs::path& levelsFolder) {
  return content::mapsInFolder(levelsFolder / "survival");
}

void buildSurvivalScene(engine::Scene& scene, const std::vector<fs::path>& arenaMaps) {
  // The controller first: it chooses the arena before anything else in the scene starts.
  GameObject& controller = createSurvivalController(scene);
  for (const auto& path : arenaMaps) createArena(scene, path);
  createSurvivalStatistic(scene);

  // The bar has no gap as wide as a toast: toasts go under it, in the middle, over the
  // arena's top wall.
  const ModeSceneEnd end =
      addModeSceneEnd(scene, kPalette, {510.0f, -72.0f}, {CameraFollow::kLeftX, CameraFollow::kTopY});
  if (auto* c = controller.getComponent<SurvivalController>()) c->sidePopUps = end.sidePopUps;
  end.camera.gameObject().addComponent<CameraFollow>();

  AudioController::createAudioController(scene);
}

bool registerSurvivalScene(const fs::path& levelsFolder) {
  std::vector<fs::path> maps = survivalArenaMaps(levelsFolder);
  // Without arenas the scene stays "not built yet", as a campaign level without its map.
  if (maps.empty()) return false;
  engine::SceneManager::registerBuilder(kSurvivalSceneName,
                                        [maps](engine::Scene& scene) { buildSurvivalScene(scene, maps); });
  return true;
}

}  // namespace game
