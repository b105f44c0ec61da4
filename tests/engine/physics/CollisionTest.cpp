// SPDX-License-Identifier: GPL-3.0-or-later
// Solid contacts: the collision matrix, walls of a tile map, bodies and their transforms.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;
constexpr int kHeroLayer = 8;
constexpr int kBombLayer = 9;

TEST_F(PhysicsTest, TheMatrixLetsAPairCollideOnlyTriggerOrIgnoreEachOther) {
  struct Case {
    CollisionMode mode;
    bool stopped;
    Calls wallCalls;    // what the solid block in the way is told
    Calls sensorCalls;  // what a trigger on the same layer as the block is told
  };
  const Case cases[] = {
      {CollisionMode::Collide, true, {"collide Hero"}, {"enter Hero", "exit Hero"}},
      {CollisionMode::TriggerOnly, false, {"enter Hero", "exit Hero"}, {"enter Hero", "exit Hero"}},
      {CollisionMode::Ignore, false, {}, {}},
  };
  // Box2D's own filter has 16 category bits; the matrix covers all 32 layers, so the upper
  // half must behave exactly like the lower.
  const std::pair<int, int> layerPairs[] = {{kHeroLayer, kBombLayer}, {16, 17}, {20, 31}, {15, 16}};
  for (const auto& [heroLayer, bombLayer] : layerPairs)
    for (const auto& c : cases) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", layers " +
                   std::to_string(heroLayer) + " and " + std::to_string(bombLayer));
      SetUp();
      CollisionMatrix::setCollision(heroLayer, bombLayer, c.mode);
      auto& hero = box("Hero", {0, 0}, {0.8f, 0.8f}, BodyKind::Dynamic, false, heroLayer);
      auto& bomb = box("Bomb", {3, 0}, {1, 1}, BodyKind::None, false, bombLayer);
      auto& sensor = box("Sensor", {1.5f, 3}, {1, 1}, BodyKind::None, true, bombLayer);
      body(hero).setVelocity({5, 0});
      steps(40);  // 4 units if nothing stops it
      if (c.stopped) {
        EXPECT_NEAR(hero.transform().position().x, 3 - 0.5f - 0.4f, 0.03f);
      } else {
        EXPECT_GT(hero.transform().position().x, 3.9f);
      }
      EXPECT_EQ(log(bomb).takeChanges(), c.wallCalls);
      // The sensor sits on the hero's way back up the column.
      hero.transform().setPosition({1.5f, 0});
      body(hero).setVelocity({0, 5});
      steps(40);
      EXPECT_EQ(log(sensor).takeChanges(), c.sensorCalls);
    }
}

TEST_F(PhysicsTest, MatrixAndLayerChangesTakeEffectOnTheNextStep) {
  auto& hero = box("Hero", {0, 0}, {0.8f, 0.8f}, BodyKind::Kinematic, false, kHeroLayer);
  auto& zone = box("Zone", {0.2f, 0}, {1, 1}, BodyKind::None, true, kBombLayer);
  CollisionMatrix::setCollision(kHeroLayer, kBombLayer, CollisionMode::Ignore);
  steps(2);
  EXPECT_TRUE(log(zone).take().empty());
  CollisionMatrix::setCollision(kHeroLayer, kBombLayer, CollisionMode::Collide);
  steps(1);
  EXPECT_EQ(log(zone).take(), (Calls{"enter Hero"}));
  hero.layer = 10;  // e.g. a power-up moves the hero to another layer
  CollisionMatrix::setCollision(10, kBombLayer, CollisionMode::Ignore);
  steps(1);
  EXPECT_EQ(log(zone).takeChanges(), (Calls{"exit Hero"}));
  EXPECT_EQ(CollisionMatrix::collisionMask(10) & (1u << kBombLayer), 0u);
  EXPECT_NE(CollisionMatrix::collisionMask(kHeroLayer) & (1u << kBombLayer), 0u);
}

TEST_F(PhysicsTest, AColliderThatBecomesATriggerSideLaterReportsFromTheNextStep) {
  // Two solid boxes overlapping: no trigger calls, until one of them can report as a
  // trigger. Each case changes another thing that makes a collider a trigger side.
  struct Case {
    const char* what;
    std::function<void(GameObject& zone)> change;
  };
  const std::vector<Case> cases = {
      {"its trigger flag is set", [](GameObject& zone) { zone.getComponent<Collider>()->isTrigger = true; }},
      {"the matrix makes its pair trigger-only",
       [](GameObject&) {
         CollisionMatrix::setCollision(kHeroLayer, kBombLayer, CollisionMode::TriggerOnly);
       }},
      {"it moves to a layer whose pair is trigger-only",
       [](GameObject& zone) {
         CollisionMatrix::setCollision(kHeroLayer, 12, CollisionMode::TriggerOnly);
         zone.layer = 12;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    box("Hero", {0, 0}, {0.8f, 0.8f}, BodyKind::Kinematic, false, kHeroLayer);
    auto& zone = box("Zone", {0.2f, 0}, {1, 1}, BodyKind::None, false, kBombLayer);
    steps(2);
    EXPECT_TRUE(log(zone).takeChanges().empty());
    c.change(zone);
    steps(2);
    EXPECT_EQ(log(zone).takeChanges(), (Calls{"enter Hero"}));
  }
}

TEST_F(PhysicsTest, TheMatrixIsSymmetricAndKnowsItsMasks) {
  CollisionMatrix::setCollision(3, 7, CollisionMode::TriggerOnly);
  CollisionMatrix::setCollision(3, 4, CollisionMode::Ignore);
  EXPECT_EQ(CollisionMatrix::collision(7, 3), CollisionMode::TriggerOnly);
  EXPECT_EQ(CollisionMatrix::collision(4, 3), CollisionMode::Ignore);
  EXPECT_EQ(CollisionMatrix::collisionMask(3), 0xFFFFFFFFu & ~(1u << 7) & ~(1u << 4));
  EXPECT_EQ(CollisionMatrix::contactMask(3), 0xFFFFFFFFu & ~(1u << 4));
  EXPECT_EQ(CollisionMatrix::triggerOnlyMask(7), 1u << 3);
  CollisionMatrix::setCollision(3, 40, CollisionMode::Ignore);  // out of range: ignored
  EXPECT_EQ(CollisionMatrix::collision(3, 40), CollisionMode::Ignore);
  EXPECT_EQ(CollisionMatrix::collisionMask(40), 0u);
}

/// A 9 x 5 room of wall cells around a free inside, as the tile map builds it.
GameObject& room(Scene& scene) {
  auto& walls = scene.createObject("Walls");
  std::vector<Vec3i> cells;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 5; ++y)
      if (x == 0 || y == 0 || x == 8 || y == 4) cells.push_back({x, y, 0});
  walls.addComponent<TileCollider>().setCells(cells);
  walls.addComponent<ContactLog>();
  return walls;
}

TEST_F(PhysicsTest, ABodyMovedByVelocityIsStoppedByATileMapWall) {
  auto& walls = room(scene());
  auto& hero = box("Hero", {2.5f, 2.5f}, {0.8f, 0.8f}, BodyKind::Dynamic);
  body(hero).setVelocity({6, 0});
  steps(100);
  // The inside ends at x = 8; the hero's half width is 0.4 (plus Box2D's skin).
  EXPECT_NEAR(hero.transform().position().x, 8 - 0.4f, 0.03f);
  EXPECT_NEAR(hero.transform().position().y, 2.5f, 1e-3f);
  EXPECT_EQ(log(walls).take(), (Calls{"collide Hero"}));
  EXPECT_EQ(log(hero).take(), (Calls{"collide Walls"}));
}

TEST_F(PhysicsTest, BodiesSlideAlongRowsOfBoxesWithoutCatchingOnTheSeams) {
  struct Case {
    const char* what;
    bool separateBlocks;  // a row of box colliders instead of tile cells
    float startY;
    Vec2 velocity;  // set again on every step
  };
  const Case cases[] = {
      {"resting on tile cells", false, 1.41f, {4, 0}},
      {"pressed into tile cells", false, 1.45f, {4, -2}},
      {"resting on separate blocks", true, 1.41f, {4, 0}},
      {"pressed into separate blocks", true, 1.45f, {4, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    room(scene());
    if (c.separateBlocks)
      for (int x = 1; x < 8; ++x) box("Block", {x + 0.5f, 1.5f}, {1, 1});  // raises the floor by one
    float floorTop = c.separateBlocks ? 2.0f : 1.0f;
    auto& hero = box("Hero", {1.5f, c.startY + floorTop - 1.0f}, {0.8f, 0.8f}, BodyKind::Dynamic);
    for (int i = 0; i < 100; ++i) {
      body(hero).setVelocity(c.velocity);
      steps(1);
    }
    EXPECT_NEAR(hero.transform().position().x, 8 - 0.4f, 0.03f);
    EXPECT_NEAR(hero.transform().position().y, floorTop + 0.4f, 0.03f);
  }
}

TEST_F(PhysicsTest, TileCellsComeAndGoWithoutDisturbingOtherContacts) {
  auto& walls = room(scene());
  auto& tiles = *walls.getComponent<TileCollider>();
  EXPECT_EQ(tiles.cellCount(), 9u * 2 + 3u * 2);
  EXPECT_EQ(walls.getComponent<Collider>()->bounds(), (Bounds{{0, 0}, {9, 5}}));
  auto& hero = box("Hero", {7.5f, 1.55f}, {0.8f, 0.8f}, BodyKind::Dynamic);
  body(hero).setVelocity({0, -1});  // resting on the floor
  steps(10);
  EXPECT_EQ(log(walls).take(), (Calls{"collide Hero"}));

  tiles.addCell({4, 2, 0});  // a block placed elsewhere
  tiles.removeCell({1, 0, 0});
  steps(5);
  EXPECT_TRUE(log(walls).take().empty()) << "the hero's floor contact is not made again";
  EXPECT_TRUE(tiles.hasCell({4, 2, 0}));
  EXPECT_NE(world().overlapPoint({4.5f, 2.5f}), nullptr);
  EXPECT_EQ(world().overlapPoint({1.5f, 0.5f}), nullptr);

  // The wall on the right broken: the hero walks out through the gap.
  tiles.removeCell({8, 1, 0});
  body(hero).setVelocity({4, 0});
  steps(30);
  EXPECT_GT(hero.transform().position().x, 9.0f);
}

TEST_F(PhysicsTest, BodiesAndTransformsStayInStep) {
  auto& walls = room(scene());
  (void)walls;
  auto& hero = box("Hero", {2.5f, 2.5f}, {0.8f, 0.8f}, BodyKind::Dynamic);
  auto& rb = body(hero);
  rb.setVelocity({2, 0});
  steps(10);
  EXPECT_NEAR(hero.transform().position().x, 2.5f + 0.4f, 1e-4f);
  EXPECT_EQ(rb.velocity(), (Vec2{2, 0}));

  hero.transform().setPosition({5.5f, 2.5f});  // teleport; the velocity goes on
  steps(1);
  EXPECT_NEAR(hero.transform().position().x, 5.5f + 0.04f, 1e-4f);

  rb.setVelocity({});
  rb.movePosition({6.5f, 2.5f});  // moved through the step, velocity kept
  steps(1);
  EXPECT_NEAR(hero.transform().position().x, 6.5f, 1e-4f);
  EXPECT_EQ(rb.velocity(), (Vec2{}));
  rb.movePosition({12.5f, 2.5f});  // through a wall: stopped by it
  steps(1);
  EXPECT_LT(hero.transform().position().x, 8.0f);

  rb.setBodyType(BodyType::Kinematic);
  rb.setVelocity({-1, 0});
  steps(5);
  EXPECT_EQ(rb.bodyType(), BodyType::Kinematic);
  EXPECT_LT(hero.transform().position().x, 7.6f);
  EXPECT_EQ(hero.transform().rotation(), 0.0f);
}

TEST_F(PhysicsTest, AddingABodyLaterCarriesTheObjectsColliders) {
  auto& crate = box("Crate", {2, 0}, {1, 1});
  auto& wall = box("Wall", {5, 0}, {1, 1});
  steps(1);
  EXPECT_EQ(crate.getComponent<Collider>()->attachedBody(), nullptr);
  auto& rb = crate.addComponent<Body>();
  rb.setVelocity({5, 0});
  steps(30);
  EXPECT_NEAR(crate.transform().position().x, 4.0f, 0.03f);
  EXPECT_EQ(log(wall).take(), (Calls{"collide Crate"}));
  crate.removeComponent(rb);
  steps(2);  // back on a static body of its own, where the body left it
  EXPECT_NEAR(crate.transform().position().x, 4.0f, 0.03f);
  EXPECT_EQ(crate.getComponent<Collider>()->attachedBody(), nullptr);
  EXPECT_EQ(world().overlapPoint({3.9f, 0}), crate.getComponent<Collider>());
}

}  // namespace
}  // namespace engine::testing
