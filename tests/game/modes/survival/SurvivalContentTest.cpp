// SPDX-License-Identifier: GPL-3.0-or-later
// What the survival scene is made of: every arena map is a closed, fully reachable arena
// with one start and first enemies of the first kind, the arenas wear different looks, and
// the fourteen enemy kinds and the bricks of every look exist as templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/enemies/Enemy.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalTemplates.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/scenes/Content.h"
#include "game/scenes/SurvivalScene.h"
#include "support/MapGrid.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path levels() { return fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels"; }

engine::TiledMap loadArena(const fs::path& path) { return test_support::loadGameMap(path); }

class SurvivalArenaTest : public ::testing::TestWithParam<fs::path> {
 protected:
  // Content is registered once for all the maps, before the first case asks a tile for its
  // template.
  static void SetUpTestSuite() { content::registerContent(); }
};

TEST(SurvivalArenasTest, AtLeastThreeArenasInDifferentLooks) {
  const auto maps = survivalArenaMaps(levels());
  ASSERT_GE(maps.size(), 3u);
  std::set<std::string> looks;
  // The set folds equal names together, so three maps of which two share a look would give 2
  // against 3.
  for (const auto& path : maps) looks.insert(loadArena(path).properties.getString("brickLook"));
  EXPECT_EQ(looks.size(), maps.size()) << "each arena its own look";
  // A name has to survive the trip to the enum and back, so one that ends up as another look shows
  // as a mismatch.
  for (const auto& look : looks)
    EXPECT_EQ(std::string(survivalBlockName(survivalBlockLookOf(look))), look)
        << "not a brick look: " << look;
}

TEST_P(SurvivalArenaTest, IsClosedReachableAndStartsWithTheHeroAndFirstKindEnemies) {
  const engine::TiledMap map = loadArena(GetParam());
  const std::string name = GetParam().stem().string();
  EXPECT_GE(map.height, 13);
  EXPECT_GE(map.width, 21);
  EXPECT_LE(map.width, 41);
  const test_support::MapGrid walls = test_support::layerGrid(map, "Walls");
  const test_support::MapGrid ground = test_support::layerGrid(map, "Ground");
  auto at = [&](int c, int r) { return walls.at(c, r); };
  auto solid = [&](int c, int r) { return walls.solid(c, r); };

  for (int c = 0; c < map.width; ++c)
    EXPECT_TRUE(solid(c, 0) && solid(c, map.height - 1)) << name << " column " << c;
  for (int r = 0; r < map.height; ++r)
    EXPECT_TRUE(solid(0, r) && solid(map.width - 1, r)) << name << " row " << r;

  std::vector<std::pair<int, int>> starts;
  int enemies = 0;
  for (int r = 1; r < map.height - 1; ++r)
    for (int c = 1; c < map.width - 1; ++c) {
      if (solid(c, r)) continue;
      EXPECT_NE(ground.at(c, r), nullptr) << name << " floor at " << c << "," << r;
      const auto* t = at(c, r);
      // An empty cell of the Walls layer is plain floor. What gets past this is a tile that is not
      // solid: the start, or else an enemy of the first kind, so a stray tile fails instead of
      // being skipped.
      if (!t) continue;
      if (t->name == "noRespBlock") {
        starts.emplace_back(c, r);
      } else {
        EXPECT_EQ(t->templatePath, std::string(SurvivalTileMap::kEnemyFolder) + "0")
            << name << ": " << t->name;
        const engine::GameObject* prefab = t->objectTemplate();
        ASSERT_NE(prefab, nullptr) << t->templatePath;
        EXPECT_EQ(prefab->tag, "Enemy");
        ++enemies;
      }
    }
  // This has to stop the test on a mismatch, because starts.front() below is undefined on an empty
  // list.
  ASSERT_EQ(starts.size(), 1u) << name;
  EXPECT_GE(enemies, 3) << name;

  const auto seen = test_support::reachableCells(walls, starts.front());
  for (int r = 1; r < map.height - 1; ++r)
    for (int c = 1; c < map.width - 1; ++c)
      if (!solid(c, r)) {
        // The cells of the start and the enemies are not solid either, so a walled-in enemy fails
        // here just as an empty pocket does.
        EXPECT_TRUE(seen.count({c, r})) << name << ": cell " << c << "," << r << " is walled off";
      }
}

// The map list is read while the tests are registered, before the suite's set-up, and each path
// becomes its own case. An empty list would yield no arena cases; the count in
// AtLeastThreeArenasInDifferentLooks catches that.
INSTANTIATE_TEST_SUITE_P(Maps, SurvivalArenaTest, ::testing::ValuesIn(survivalArenaMaps(levels())));

TEST(SurvivalTemplatesTest, FourteenKindsFromEasiestToHardestAndABrickForEveryLook) {
  // Registered here too, because SurvivalArenaTest's set-up does not run for this suite and this
  // test may be run by itself.
  content::registerContent();
  // Starting from 0 means the first kind must be worth something too; equal points for two
  // neighbouring kinds fail.
  int lastPoints = 0;
  for (int k = 0; k < SurvivalTileMap::kEnemyKinds; ++k) {
    const engine::GameObject* kind =
        engine::Resources::load(std::string(SurvivalTileMap::kEnemyFolder) + std::to_string(k));
    ASSERT_NE(kind, nullptr) << k;
    EXPECT_EQ(kind->tag, "Enemy");
    const auto* enemy = kind->getComponent<Enemy>();
    ASSERT_NE(enemy, nullptr) << k;
    EXPECT_GT(enemy->points, lastPoints) << "kind " << k << " is worth more than the one before";
    lastPoints = enemy->points;
  }
  // The kinds are numbered 0 to 13, so a path ending in 14 must load nothing; a fifteenth template
  // would fail here.
  EXPECT_EQ(engine::Resources::load(std::string(SurvivalTileMap::kEnemyFolder) + "14"), nullptr);
  EXPECT_FALSE(engine::Resources::load("Survival Enemies/0")->getComponent<Enemy>()->isFollowThePlayer)
      << "the first kind only wanders";

  for (std::size_t i = 0; i < kSurvivalBlockNames.size(); ++i) {
    // The position in the name table is taken as the enum value, so the two must keep the same
    // order. The kind check below exposes a template filed under another look.
    const auto look = static_cast<TypeOfSurvivalBlock>(i);
    const engine::GameObject* brick = engine::Resources::load(survivalBlockTemplatePath(look));
    ASSERT_NE(brick, nullptr) << kSurvivalBlockNames[i];
    EXPECT_EQ(brick->tag, "Destructible Block");
    ASSERT_NE(brick->getComponent<SurvivalBrick>(), nullptr);
    EXPECT_EQ(brick->getComponent<SurvivalBrick>()->kind, look);
  }
}

}  // namespace
}  // namespace game
