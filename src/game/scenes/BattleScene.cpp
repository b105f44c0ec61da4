// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/BattleScene.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/sound/AudioController.h"
#include "game/menus/PanelNavigator.h"
#include "game/modes/battle/BattleChoices.h"
#include "game/modes/battle/BattleController.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/modes/battle/BattleTemplates.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/modes/battle/SuddenDeath.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "game/player/MainCamera.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/CampaignLevelScene.h"
#include "game/scenes/LevelGrid.h"
#include "game/scenes/LevelPanels.h"
#include "game/scenes/MapFolder.h"
#include "game/scenes/ModeControllerCanvas.h"
#include "game/scenes/ModeScene.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

namespace fs = std::filesystem;
// The screen pieces (nodes, images, labels, the bar) are the shared kit's.
using namespace screen;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The arena's colours of the bars and panels: dark stone with gold.
constexpr ModePalette kPalette{.bar = {0.08f, 0.06f, 0.10f, 0.82f},
                               .backdrop = {0.07f, 0.05f, 0.09f, 0.94f},
                               .panel = {0.16f, 0.12f, 0.18f, 0.96f},
                               .edge = {0.86f, 0.62f, 0.18f, 1.0f},
                               .dim = {0.80f, 0.74f, 0.70f, 1.0f},
                               .ground = {0.09f, 0.07f, 0.11f, 1.0f}};
// The players' colours (suits of DEFAULT1 .. DEFAULT4).
constexpr std::array<Color, 4> kPlaceColour{Color{0.93f, 0.95f, 0.98f, 1.0f}, Color{1.0f, 0.42f, 0.37f, 1.0f},
                                            Color{0.56f, 0.91f, 0.60f, 1.0f},
                                            Color{0.79f, 0.64f, 1.0f, 1.0f}};

std::int32_t toInt(const std::string& text) {
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}

/// Who plays place `place` (1..4), as the bar names it: at one computer the keys or pad
/// of the place, or the bot ("P1 Keys", "Pad 1", "Bot (Normal)"); over two devices the two
/// heroes are "P1" and "P2".
std::string placeCaption(std::int32_t place) {
  if (Session::mode() != GameModeState::SINGLEPLAYER && place <= 2) return "P" + std::to_string(place);
  if (Session::mode() != GameModeState::SINGLEPLAYER) return BattleSeats::placeLabel(place, 2);
  return BattleSeats::placeLabel(place, BattleTileMap::localHumans());
}

// ---- the statistics bar ----------------------------------------------------------------

GameObject& createBattleStatistic(engine::Scene& scene) {
  auto [root, bar] = statisticBar(scene, kPalette.bar);

  // Players 1 and 2 on the left, 3 and 4 on the right, the clock between them; a fifth
  // entry exists for the record and never shows (at most four places).
  const std::array<std::pair<Vec2, Vec2>, 5> places{{{{0.0f, 0.5f}, {20.0f, 0.0f}},
                                                     {{0.0f, 0.5f}, {230.0f, 0.0f}},
                                                     {{1.0f, 0.5f}, {-430.0f, 0.0f}},
                                                     {{1.0f, 0.5f}, {-220.0f, 0.0f}},
                                                     {{1.0f, 0.5f}, {-10.0f, 0.0f}}}};
  auto& panel = root.addComponent<BattleStatistic>();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto place = static_cast<std::int32_t>(i + 1);
    GameObject& entry = node(scene, "player" + std::to_string(place), bar, places[i].first, {0.0f, 0.5f},
                             {200.0f, 60.0f}, places[i].second);
    // The first child holds the life counter (the panel reads it from there).
    GameObject& life = node(scene, "Life", entry, {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 50.0f}, {184.0f, 0.0f});
    label(life, "1", 38.0f, engine::TextAlignment::MiddleLeft, kText, true);
    const std::string folder = "Sprites/Players/DEFAULT" + std::to_string(std::min<std::size_t>(i + 1, 4));
    if (auto head = sprite(folder + "/Idle/Down/0")) {
      GameObject& icon = node(scene, "Icon", entry, {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, 54.0f}, {0.0f, 0.0f});
      picture(icon, head);
    }
    GameObject& caption =
        node(scene, "Name", entry, {0.0f, 0.5f}, {0.0f, 0.5f}, {116.0f, 50.0f}, {38.0f, 0.0f});
    const Color colour = kPlaceColour[std::min<std::size_t>(i, 3)];
    label(caption, placeCaption(place), 16.0f, engine::TextAlignment::MiddleLeft, colour, true);
    if (auto heart = sprite("Sprites/UI/Heart")) {
      GameObject& icon =
          node(scene, "Heart", entry, {0.0f, 0.5f}, {0.0f, 0.5f}, {26.0f, 26.0f}, {156.0f, 0.0f});
      picture(icon, heart);
    }
    switch (i) {
      case 0:
        panel.player1_life = &life;
        break;
      case 1:
        panel.player2_life = &life;
        break;
      case 2:
        panel.player3 = &entry;
        break;
      case 3:
        panel.player4 = &entry;
        break;
      default:
        panel.player5 = &entry;
        break;
    }
  }
  GameObject& clock = node(scene, "Clock", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {180.0f, 60.0f}, {0.0f, 0.0f});
  if (auto icon = sprite("Sprites/UI/Clock")) {
    GameObject& pic = node(scene, "Icon", clock, {0.0f, 0.5f}, {0.0f, 0.5f}, {44.0f, 44.0f}, {0.0f, 0.0f});
    picture(pic, icon);
  }
  GameObject& time = node(scene, "Text", clock, {0.0f, 0.5f}, {0.0f, 0.5f}, {130.0f, 60.0f}, {52.0f, 0.0f});
  label(time, "03:00", 38.0f, engine::TextAlignment::MiddleLeft, kText, true);
  panel.clock = &clock;
  return root;
}

// ---- the controller: score screen, curtain, pause ---------------------------------------

GameObject& createBattleController(engine::Scene& scene) {
  const auto canvas =
      ModeControllerCanvas<BattleController>::create(scene, "Battle Controller", kPalette.backdrop);
  GameObject& text = canvas.text;
  GameObject& heading =
      node(scene, "Heading", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 70.0f}, {0.0f, 250.0f});
  label(heading, "BATTLE", 56.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  GameObject& result =
      node(scene, "result", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.0f, 50.0f}, {0.0f, 180.0f});
  label(result, "", 34.0f, engine::TextAlignment::MiddleCenter, kPalette.dim, true);
  for (int k = 1; k <= 5; ++k) {
    GameObject& row = node(scene, "player" + std::to_string(k), text, {0.5f, 0.5f}, {0.5f, 0.5f},
                           {700.0f, 56.0f}, {0.0f, 100.0f - 66.0f * static_cast<float>(k - 1)});
    label(row, BattleTileMap::placeName(k) + ": 0 wins", 40.0f, engine::TextAlignment::MiddleCenter,
          kPlaceColour[static_cast<std::size_t>(std::min(k, 4) - 1)], true);
  }
  GameObject& winner =
      node(scene, "winner", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000.0f, 110.0f}, {0.0f, 20.0f});
  label(winner, "", 72.0f, engine::TextAlignment::MiddleCenter, kTitle, true);

  canvas.addCurtainAndPause(scene, kPalette.pausePanel(), "Menu", "MENU", &BattleController::BackToMenu);
  return canvas.root;
}

}  // namespace

std::vector<fs::path> battleArenas(const fs::path& levelsFolder) {
  return content::mapsInFolder(levelsFolder / "battle");
}

void buildBattle(engine::Scene& scene, const fs::path& mapPath) {
  const engine::TiledMap map = content::loadLevelMap(mapPath);
  const std::string& file = map.path;

  // The controller first: it puts the match into INTRO before anything else starts.
  GameObject& controllerObject = createBattleController(scene);

  GameObject& grid = content::createLevelGrid(scene, map, "Grid");

  GameObject* walls = grid.findChild("Walls");
  auto& builder = walls->addComponent<BattleTileMap>();
  walls->addComponent<SuddenDeath>();
  builder.player = engine::Resources::load(std::string(kPlayerTemplate));
  builder.battleDetonaut = engine::Resources::load(std::string(kBattleBotTemplate));
  builder.arena = map.properties.getString("arena");
  if (builder.arena.empty()) builder.arena = mapPath.stem().string();
  for (const auto& path : content::splitList(map.properties.getString("spawnGameObjects"))) {
    engine::GameObject* t = engine::Resources::load(path);
    if (!t) engine::log::warning(file + ": no template \"" + path + "\" for spawnGameObjects");
    builder.spawnGameObjects.emplace_back(t);
  }
  for (const auto& count : content::splitList(map.properties.getString("numberOfGameObjects")))
    builder.numberOfGameObjects.push_back(toInt(count));

  createBattleStatistic(scene);
  // The bar is full with four places: toasts go under it, right of the middle, over the
  // arena's top wall (player 2's key hint there covers player 2's counters no more). The
  // whole arena in view, the statistics bar in the band above it.
  const float left = static_cast<float>(map.leftEdge);
  const float top = static_cast<float>(map.topEdge);
  const ModeSceneEnd end = addModeSceneEnd(scene, kPalette, {700.0f, -72.0f},
                                           {left + static_cast<float>(map.width) / 2.0f,
                                            top - static_cast<float>(map.height) + kLevelViewHalfHeight});
  if (auto* c = controllerObject.getComponent<BattleController>()) {
    c->_dynamicPopUpPanel = end.sidePopUps;
    c->screenControls = &end.screenControls;
  }

  AudioController::createAudioController(scene);
}

std::vector<fs::path> registerBattleScene(const fs::path& levelsFolder) {
  std::vector<fs::path> arenas = battleArenas(levelsFolder);
  // Without an arena the scene stays "not built yet"; asking for it says so then.
  if (arenas.empty()) return arenas;
  std::vector<std::string>& arenaNames = Session::get().battle.arenaNames;
  arenaNames.clear();
  for (const fs::path& a : arenas) arenaNames.push_back(a.stem().string());
  engine::SceneManager::registerBuilder(kBattleSceneName, [arenas](engine::Scene& scene) {
    // Every device of a battle builds the same walls: the arena the host chose and sent
    // (over Bluetooth, where no message names one, the first). On one device the battle
    // screen's choice, or a random one.
    if (BattleSession::isClient()) BattleChoices::takeFromHost(BattleSession::settings());
    const bool shared = Session::mode() != GameModeState::SINGLEPLAYER;
    std::size_t pick = 0;
    if (shared) {
      pick = BattleChoices::sharedArena(arenas.size());
    } else {
      const BattleSettings& battle = Session::get().battle;
      const auto& names = battle.arenaNames;
      const auto chosen = std::find(names.begin(), names.end(), battle.chosenArena);
      pick = chosen != names.end() && chosen - names.begin() < static_cast<std::ptrdiff_t>(arenas.size())
                 ? static_cast<std::size_t>(chosen - names.begin())
                 : static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(arenas.size())));
    }
    engine::Trace::event("battle_arena", {{"arena", static_cast<std::int64_t>(pick)}});
    buildBattle(scene, arenas[pick]);
  });
  return arenas;
}

}  // namespace game
