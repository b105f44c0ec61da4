// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/CampaignLevelScene.h"

#include <charconv>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "game/content/sound/AudioController.h"
#include "game/content/sound/MusicStages.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/CampaignStatistic.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/LayerNames.h"
#include "game/player/CameraFollow.h"
#include "game/player/MainCamera.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/ScreenControlsBuilder.h"
#include "game/scenes/LevelGrid.h"
#include "game/scenes/LevelPanels.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/WorldTemplates.h"

namespace game::content {

namespace {

// Builds campaign levels from Tiled maps and registers a scene builder for each level whose map
// file exists. A registered builder keeps only the path, so the map is read when the scene is
// built. Building then turns the map's properties into templates and counts for the wall builder,
// the portal and the statistics panel, and adds controls, camera and sound. A template that cannot
// be loaded is logged with the map's name and building goes on.
engine::GameObject* templateAt(const std::string& path, const std::string& what, const std::string& map) {
  engine::GameObject* found = engine::Resources::load(path);
  if (!found) engine::log::warning(map + ": no template \"" + path + "\" for " + what);
  return found;
}

// Reads the leading digits and never throws: "12x" gives 12, while "", "abc", "+3" and values too
// large for 32 bits give 0.
std::int32_t toInt(const std::string& text) {
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}

}  // namespace

// Blank items are dropped and hold no place: "5, ,7" gives two items, not three. In lists matched
// by position, a zero count must be written as 0.
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  // For "a,b" begin goes 0, 2, 4 and the loop stops, as 4 is past the size of 3. Empty text takes
  // one pass and yields nothing.
  while (begin <= text.size()) {
    std::size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(begin, end - begin);
    const auto first = item.find_first_not_of(" \t");
    const auto last = item.find_last_not_of(" \t");
    // A blank item has no first character to keep, and substr() would throw if given npos as its
    // start.
    item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
    if (!item.empty()) out.push_back(item);
    begin = end + 1;
  }
  return out;
}

std::filesystem::path levelMapPath(const std::filesystem::path& levelsFolder, const std::string& sceneName) {
  return levelsFolder / (sceneName + ".tmj");
}

void buildCampaignLevel(engine::Scene& scene, const std::filesystem::path& mapPath) {
  const engine::TiledMap map = loadLevelMap(mapPath);
  const std::string& file = map.path;

  // The grid first: the heroes it creates are what the camera and the panels look for.
  engine::GameObject& grid = createLevelGrid(scene, map, "Grid");

  engine::GameObject* walls = grid.findChild("Walls");
  auto& builder = walls->addComponent<ActiveTileMap>();
  builder.player = engine::Resources::load(std::string(kPlayerTemplate));
  const auto templates = splitList(map.properties.getString("spawnGameObjects"));
  // A template that fails to load still takes an entry, so later templates keep their positions
  // relative to numberOfGameObjects.
  for (const auto& path : templates)
    builder.spawnGameObjects.emplace_back(templateAt(path, "spawnGameObjects", file));
  for (const auto& count : splitList(map.properties.getString("numberOfGameObjects")))
    builder.numberOfGameObjects.push_back(toInt(count));
  builder.isBossLevel = map.properties.getBool("isBossLevel");
  // The portal calls out the stage's own creatures; the portal template is what the
  // revealed portal is copied from, so setting it before play is enough.
  std::vector<std::string> callers = splitList(map.properties.getString("portalEnemies"));
  // A map that names no portal enemies gets the first stage's, so setPortalEnemies() is called for
  // each level built.
  if (callers.empty()) callers.assign(kFirstStagePortalEnemies.begin(), kFirstStagePortalEnemies.end());
  // The result is dropped because this call is only there to log paths that do not load;
  // setPortalEnemies() takes the paths themselves, including those.
  for (const auto& path : callers) templateAt(path, "portalEnemies", file);
  setPortalEnemies(callers);

  engine::GameObject& statistic = createCampaignStatistic(scene);
  if (auto* panel = statistic.getComponent<CampaignStatistic>()) {
    const std::string chaser = map.properties.getString("enemyWhenTimeEnd");
    // Without the property the panel keeps the value it already has; a path that does not load is
    // logged and overwrites that value with null.
    if (!chaser.empty()) panel->enemyWhenTimeEnd = templateAt(chaser, "enemyWhenTimeEnd", file);
  }

  engine::GameObject& controls = createScreenControls(scene);
  engine::GameObject& sidePopUps = createSidePopUpPanel(scene);
  // The controller is given pointers to the pop-up panel and the controls, so both have to be
  // created before it.
  createSceneController(scene, &sidePopUps, &controls);

  createMainCamera(scene, {CameraFollow::kLeftX, CameraFollow::kTopY},
                   engine::Color{0.16f, 0.11f, 0.09f, 1.0f})
      .gameObject()
      .addComponent<CameraFollow>();

  engine::GameObject& audio = AudioController::createAudioController(scene);
  // Stages after the first play a tune of their own.
  const std::int32_t buildIndex = DataStore::buildIndexOf(scene.name());
  // Stages are eight levels long: index 8 gives 7 / 8 + 1 = 1, index 9 gives 8 / 8 + 1 = 2. An
  // index below 1, or a stage for which stageMusic() returns null, leaves the clip as it was
  // created.
  if (auto music = buildIndex >= 1 ? sound::stageMusic((buildIndex - 1) / 8 + 1) : nullptr)
    if (engine::GameObject* campaign = audio.findChild("Campaign Music"))
      if (auto* source = campaign->getComponent<engine::AudioSource>()) source->clip = std::move(music);
}

// Stops at the first gap in level order and describes it; an empty string means that all the maps
// were found. With the error code passed in, a path that cannot be examined counts as missing
// instead of throwing.
std::string missingCampaignLevel(const std::filesystem::path& levelsFolder) {
  std::error_code ec;
  for (std::int32_t b = 1; b <= DataStore::kLevelCount; ++b) {
    const std::filesystem::path path = levelMapPath(levelsFolder, DataStore::stageName(b));
    if (!std::filesystem::is_regular_file(path, ec))
      return "level \"" + DataStore::stageName(b) + "\" is missing: no file " + path.string() +
             " (the campaign's " + std::to_string(DataStore::kLevelCount) + " maps belong in " +
             levelsFolder.string() + ")";
  }
  return {};
}

// Skips levels without a map instead of stopping, so a partial set still registers, and returns
// the registered names in level order.
std::vector<std::string> registerCampaignScenes(const std::filesystem::path& levelsFolder) {
  std::vector<std::string> registered;
  for (std::int32_t b = 1; b <= DataStore::kLevelCount; ++b) {
    const std::string name = DataStore::stageName(b);
    const std::filesystem::path path = levelMapPath(levelsFolder, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    // The path is captured by value because the builder outlives this loop pass.
    engine::SceneManager::registerBuilder(name,
                                          [path](engine::Scene& scene) { buildCampaignLevel(scene, path); });
    registered.push_back(name);
  }
  return registered;
}

}  // namespace game::content
