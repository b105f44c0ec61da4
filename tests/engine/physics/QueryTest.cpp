// SPDX-License-Identifier: GPL-3.0-or-later
// Box casts, rays and overlap tests with their layer masks and contact filters.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Checks the static Physics queries against small hand-placed scenes, where each expected
// collider, distance or count follows from the box edges. The calls take no world, so the scene
// that the fixture loads before the test is the one they answer for. Several tests walk a table of
// cases, and the one whose cases alter objects loads a new scene for each. Between them they cover
// what a query hits, which masks, triggers and filters hide a collider, and whether changes made
// since the last step or query are seen.
constexpr int kWallLayer = 8;
constexpr int kBlockLayer = 9;
// The layer must lie in 0 to 31, since a wider shift of a 32-bit value is undefined. Layer 8 gives
// 256, and masks for several layers are joined with |.
constexpr std::uint32_t bit(int layer) { return 1u << layer; }

// The cast box is 0.5 wide, so it stops 0.25 before a surface. Near's left side is at 2 - 0.5 =
// 1.5, which gives 1.25 from the origin; Pickup's is at 0.8, giving 0.55, and Far's at 3.5, giving
// 3.25.
TEST_F(PhysicsTest, BoxCastFindsTheNearestColliderItTouches) {
  auto& near = box("Near", {2, 0}, {1, 1}, BodyKind::None, false, kBlockLayer);
  auto& far = box("Far", {4, 0}, {1, 1}, BodyKind::None, false, kWallLayer);
  auto& pickup = box("Pickup", {1, 0}, {0.4f, 0.4f}, BodyKind::None, true, kBlockLayer);
  (void)pickup;
  struct Case {
    const char* what;
    Vec2 origin;
    std::uint32_t mask;
    bool hitTriggers;
    const char* hit;  // nullptr: nothing
    float distance;
  };
  const Case cases[] = {
      {"already overlapping at the start",
       {2.3f, 0},
       bit(kBlockLayer) | bit(kWallLayer),
       false,
       "Near",
       0.0f},
      {"ahead of it", {0, 0}, bit(kBlockLayer) | bit(kWallLayer), false, "Near", 1.25f},
      {"a trigger first", {0, 0}, bit(kBlockLayer) | bit(kWallLayer), true, "Pickup", 0.55f},
      {"its layer masked out", {0, 0}, bit(kWallLayer), false, "Far", 3.25f},
      {"out of reach", {-10, 0}, bit(kBlockLayer), false, nullptr, 0.0f},
      {"nothing in the mask", {2, 0}, bit(20), true, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With a reach of 5, the case starting at x = -10 ends with its leading side at -4.75, well
    // short of Near.
    auto hit = Physics::boxCast(c.origin, {0.5f, 0.5f}, 0, {1, 0}, 5.0f, c.mask, nullptr, c.hitTriggers);
    if (!c.hit) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name, c.hit);
    // Box2D stops a little short: within its contact skin of the surface.
    EXPECT_NEAR(hit->distance, c.distance, 0.03f);
    // A cast that starts in an overlap reports distance 0 and has no approach side to compare, so
    // normal and point are checked just for real travel. The point lies on the box's leading side:
    // 0 + 1.25 + 0.25 = 1.5, Near's left side.
    if (c.distance > 0) {
      EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
      EXPECT_NEAR(hit->normal.y, 0.0f, 1e-3f);
      EXPECT_NEAR(hit->point.x, c.origin.x + c.distance + 0.25f, 0.03f);
    }
  }
  // The caster's own collider is left out when asked; a short cast ends before the wall.
  auto self = Physics::boxCast({2, 0}, {0.5f, 0.5f}, 0, {1, 0}, 5.0f, bit(kBlockLayer) | bit(kWallLayer),
                               near.getComponent<Collider>(), false);
  // The cast starts inside Near, so without the ignored collider it would report Near at distance
  // 0 and never get to Far.
  ASSERT_TRUE(self.has_value());
  EXPECT_EQ(self->collider, far.getComponent<Collider>());
  EXPECT_FALSE(Physics::boxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 0.1f, bit(kBlockLayer), nullptr, false));
  // Turned by 45 degrees the box reaches further sideways.
  EXPECT_FALSE(Physics::boxCast({2, 0.9f}, {0.5f, 0.5f}, 0, {0, -1}, 0.1f, bit(kBlockLayer), nullptr, false));
  // Unturned, the box's lower side goes from 0.65 to 0.55 and misses Near's top at 0.5. At 45
  // degrees its half height is about 0.354, so the lowest corner goes from about 0.546 to 0.446
  // and hits.
  EXPECT_TRUE(Physics::boxCast({2, 0.9f}, {0.5f, 0.5f}, 45, {0, -1}, 0.1f, bit(kBlockLayer), nullptr, false)
                  .has_value());
}

TEST_F(PhysicsTest, QueriesSeePositionsSetSinceTheLastStep) {
  auto& enemy = box("Enemy", {0, 0}, {0.8f, 0.8f}, BodyKind::Kinematic);
  auto& crate = box("Crate", {0, 3}, {1, 1});
  steps(1);
  // No step runs between these moves and the queries, so the queries themselves have to pick up
  // the new positions, both for a kinematic body and for a collider with no body.
  enemy.transform().setPosition({5, 0});
  crate.transform().setPosition({5, 3});
  EXPECT_EQ(Physics::overlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics::overlapPoint({5, 0}), enemy.getComponent<Collider>());
  EXPECT_EQ(Physics::overlapPoint({5, 3}), crate.getComponent<Collider>());
  // Created after the last step, so it is found without ever having been stepped.
  auto fresh = &box("Fresh", {9, 9}, {1, 1});
  EXPECT_EQ(Physics::overlapBox({9, 9}, {0.2f, 0.2f}, 0), fresh->getComponent<Collider>());
}

// A query brings up to date only what reported a change since the last one: every kind of
// change must report, or the query answers from the old state.
TEST_F(PhysicsTest, QueriesSeeEveryKindOfChangeSinceTheLastQuery) {
  struct Case {
    const char* what;
    std::function<void(GameObject& parent, GameObject& child)> change;
    // Chosen so that the old state gives a different answer. The child's box first covers x from
    // 0.25 to 0.75; with the grandparent scaled by 3 it covers 0.75 to 2.25, so 1.5 hits only if
    // the scale was taken over. Where the place stays the same, the mask or trigger flag tells old
    // from new.
    Vec2 probe;  // where the child's collider is to be found after the change
    std::uint32_t mask;
    bool hitTriggers;
  };
  const Case cases[] = {
      {"the parent moved",
       [](GameObject& p, GameObject&) {
         p.transform().setPosition({4, 0});
       },
       {4.5f, 0},
       Physics::kAllLayers,
       true},
      {"the grandparent's scale grew",
       [](GameObject& p, GameObject&) {
         p.parent()->transform().setLocalScale({3, 3});
       },
       {1.5f, 0},
       Physics::kAllLayers,
       true},
      {"the layer changed",
       [](GameObject&, GameObject& c) { c.layer = kWallLayer; },
       {0.5f, 0},
       bit(kWallLayer),
       true},
      {"it stopped being a trigger",
       [](GameObject&, GameObject& c) { c.getComponent<BoxCollider>()->isTrigger = false; },
       {0.5f, 0},
       Physics::kAllLayers,
       false},
      {"its box grew",
       [](GameObject&, GameObject& c) {
         c.getComponent<BoxCollider>()->setSize({3, 1});
       },
       {1.9f, 0},
       Physics::kAllLayers,
       true},
      {"it was moved under another parent",
       [](GameObject& p, GameObject& c) {
         auto& other = p.scene()->createObject("Elsewhere");
         other.transform().setPosition({0, 6});
         // With false the child keeps its local position, so it lands at (0, 6) + (0.5, 0), which
         // is the probe.
         c.setParent(&other, false);
       },
       {0.5f, 6},
       Physics::kAllLayers,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads a fresh scene, so a moved parent or changed layer from one case cannot affect the
    // next.
    SetUp();
    auto& grandparent = scene().createObject("Grandparent");
    auto& parent = scene().createObject("Parent", &grandparent);
    auto& child = scene().createObject("Child", &parent);
    child.layer = kBlockLayer;
    child.transform().setLocalPosition({0.5f, 0});
    auto& collider = child.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    collider.isTrigger = true;
    steps(1);
    // This query also brings the world up to date before the change, so the next one depends on
    // the change being reported.
    ASSERT_EQ(Physics::overlapPoint({0.5f, 0}), &collider);
    c.change(parent, child);
    EXPECT_EQ(Physics::overlapPoint(c.probe, c.mask, c.hitTriggers), &collider);
  }
}

TEST_F(PhysicsTest, ABodyAddedAboveAColliderCarriesIt) {
  auto& mover = scene().createObject("Mover");
  auto& part = scene().createObject("Part", &mover);
  part.transform().setLocalPosition({1, 0});
  auto& collider = part.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  steps(1);
  ASSERT_EQ(Physics::overlapPoint({1, 0}), &collider);
  auto& rb = mover.addComponent<Body>(BodyType::Kinematic);
  // Checked before another step: adding a body to the parent has to take over a collider that
  // already exists below it.
  EXPECT_EQ(collider.attachedBody(), &rb);
  rb.setVelocity({0, 10});
  steps(5);  // 1 unit up
  EXPECT_EQ(Physics::overlapPoint({1, 0}), nullptr);
  EXPECT_EQ(Physics::overlapPoint({1, 1}), &collider);
  rb.setEnabled(false);  // the collider falls back to a static body where it is
  mover.transform().setPosition({5, 5});
  // The part keeps its local offset of (1, 0), so moving the parent to (5, 5) puts it at (6, 5)
  // even with the body disabled.
  EXPECT_EQ(Physics::overlapPoint({6, 5}), &collider);
}

TEST_F(PhysicsTest, RaysHitTheNearestColliderAndOneTheyStartIn) {
  auto& wall = box("Wall", {3, 0}, {1, 1}, BodyKind::None, false, kWallLayer);
  auto& zone = box("Zone", {1, 0}, {0.5f, 0.5f}, BodyKind::None, true, kBlockLayer);
  auto hit = Physics::raycast({0, 0}, {1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, zone.getComponent<Collider>());
  // The zone's left side is at 1 - 0.25 = 0.75. It is a trigger, so this also shows that rays hit
  // triggers by default.
  EXPECT_NEAR(hit->distance, 0.75f, 1e-4f);
  hit = Physics::raycast({0, 0}, {1, 0}, 10.0f, Physics::kAllLayers, nullptr, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall.getComponent<Collider>());
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  EXPECT_EQ(hit->normal, (Vec2{-1, 0}));
  // The ray starts inside the wall, which spans 2.5 to 3.5, and so reports it at distance 0.
  hit = Physics::raycast({3.2f, 0}, {1, 0}, 10.0f, bit(kWallLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->distance, 0.0f);
  EXPECT_FALSE(Physics::raycast({0, 0}, {0, 1}, 10.0f));
}

// The sensor covers x 0.4 to 0.6 and y -0.3 to 0.3. Wall meets it along the edge x = 0.6, Block
// just at the corner (0.6, 0.3), and Pickup truly overlaps it, so touching counts as overlapping
// here.
TEST_F(PhysicsTest, OverlapTestsCountWhatTheContactFilterLetsThrough) {
  // A hero with a sensor in front of it, as it tests for walls before it turns.
  auto& hero = box("Hero", {0, 0}, {0.8f, 0.8f}, BodyKind::Dynamic, false, 0);
  auto& sensorObject = scene().createObject("Sensor", &hero);
  sensorObject.transform().setLocalPosition({0.5f, 0});
  auto& sensor = sensorObject.addComponent<BoxCollider>(Vec2{0.2f, 0.6f});
  sensor.isTrigger = true;
  box("Wall", {1.1f, 0}, {1, 1}, BodyKind::None, false, kWallLayer);
  box("Block", {1.1f, 0.8f}, {1, 1}, BodyKind::None, false, kBlockLayer);
  box("Pickup", {0.6f, 0}, {0.3f, 0.3f}, BodyKind::None, true, kWallLayer);
  steps(1);

  auto names = [](std::span<Collider*> found, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(found[static_cast<std::size_t>(i)]->gameObject().name);
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    // The second value switches the layer mask on. Where it is false the mask of 0 is not applied;
    // otherwise those cases would find nothing.
    ContactFilter filter;
    std::size_t capacity;
    // Compared in order as well as content, so a change in the order of results fails the test.
    Names found;
  };
  const Case cases[] = {
      {"triggers ignored", ContactFilter{false, false, 0}, 5, {"Wall", "Block"}},
      {"triggers counted", ContactFilter{true, false, 0}, 5, {"Wall", "Block", "Pickup"}},
      {"walls only", ContactFilter{false, true, bit(kWallLayer)}, 5, {"Wall"}},
      {"walls and triggers", ContactFilter{true, true, bit(kWallLayer)}, 5, {"Wall", "Pickup"}},
      {"a buffer of one", ContactFilter{true, false, 0}, 1, {"Wall"}},
      {"nothing in the mask", ContactFilter{true, true, bit(3)}, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Collider*> results(c.capacity, nullptr);
    int n = Physics::overlapCollider(sensor, c.filter, results);
    // The count stays within the buffer: with room for one it is 1 although three colliders match,
    // and names() relies on that when it reads the first n entries.
    EXPECT_EQ(names(results, n), c.found);  // never the hero's own body collider
    EXPECT_EQ(sensor.overlap(c.filter, results), n);
  }
  EXPECT_EQ(Physics::overlapCollider(sensor, ContactFilter::noFilter()).size(), 3u);
  std::vector<Collider*> results(5);
  // The box covers x 0.85 to 1.35 and y 0.25 to 0.75, reaching Wall's top at 0.5 and Block's
  // bottom at 0.3. Pickup ends at x = 0.75, so it stays out whatever the filter says about
  // triggers.
  EXPECT_EQ(Physics::overlapBox({1.1f, 0.5f}, {0.5f, 0.5f}, 0, ContactFilter{}, results), 2);

  // A disabled collider finds nothing, even though the boxes around it have not moved.
  sensor.setEnabled(false);
  EXPECT_EQ(Physics::overlapCollider(sensor, ContactFilter::noFilter(), results), 0);
}

}  // namespace
}  // namespace engine::testing
