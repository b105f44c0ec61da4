// SPDX-License-Identifier: GPL-3.0-or-later
// The level grid on a boss level: cells that stay fixed for the whole level (the portal's
// cell, the boss's start cell) stay so under a bomb; a free cell is free again after one.
#include <gtest/gtest.h>

#include "game/world/WorldSceneTest.h"

namespace game {
namespace {

using worldscene::WorldSceneTest;

class FixedCellsTest : public WorldSceneTest {
 protected:
  static char16_t cellAt(engine::Vec2 p) {
    const engine::Vec3i i = GameMap::WorldToMapPosition(p);
    return GameMap::active().map(i.x, i.y);
  }
};

TEST_F(FixedCellsTest, ABombLeavesEachCellAsItFoundIt) {
  loadFixture("boss.tmj", [](ActiveTileMap& b) { b.isBossLevel = true; });
  engine::GameObject* portal = builder->portal.get();
  ASSERT_NE(portal, nullptr);
  const auto bosses = withTag("Boss");
  ASSERT_EQ(bosses.size(), 1u);
  const engine::Vec2 portalCell = portal->transform().position();
  const engine::Vec2 bossCell = bosses[0]->transform().position();
  const engine::Vec2 freeCell{-6.5f, 2.5f};
  ASSERT_EQ(cellAt(portalCell), u'+');
  ASSERT_EQ(cellAt(bossCell), u'+');
  ASSERT_EQ(cellAt(freeCell), u'.');

  for (engine::Vec2 at : {portalCell, bossCell, freeCell}) {
    auto& o = spawn(std::string(kBombTemplate), at);
    auto* bomb = o.getComponent<Bomb>();
    bomb->walls = walls;
    bomb->timeToExplode = 1000.0f;
  }
  frame();
  for (engine::Vec2 at : {portalCell, bossCell, freeCell}) EXPECT_EQ(cellAt(at), u'*');

  for (auto* o : withTag("Bomb")) o->getComponent<Bomb>()->BombExplosion();
  seconds(2.0f);
  ASSERT_TRUE(withTag("Explosion").empty()) << "the blasts are over and the bombs gone";
  EXPECT_EQ(cellAt(portalCell), u'+');
  EXPECT_EQ(cellAt(bossCell), u'+');
  EXPECT_EQ(cellAt(freeCell), u'.');
}

}  // namespace
}  // namespace game
