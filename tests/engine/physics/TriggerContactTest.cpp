// SPDX-License-Identifier: GPL-3.0-or-later
// Trigger contacts: enter once, stay on every step, exit once, for every kind of body
// and for objects moved by setting their position.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerReportsEnterOnceStayEveryStepAndExitOnceToBothSides) {
  auto& pickup = box("Pickup", {0, 0}, {1, 1}, BodyKind::None, /*trigger=*/true);
  auto& hero = box("Hero", {5, 0}, {0.8f, 0.8f}, BodyKind::Dynamic);
  steps(2);
  EXPECT_TRUE(log(pickup).take().empty());

  hero.transform().setPosition({0.2f, 0});
  steps(3);
  FrameLoop::runFrame(0.06f);  // one long frame: three more steps, three more stays
  EXPECT_EQ(log(pickup).take(),
            (Calls{"enter Hero", "stay Hero", "stay Hero", "stay Hero", "stay Hero", "stay Hero"}));
  EXPECT_EQ(log(hero).take(), (Calls{"enter Pickup", "stay Pickup", "stay Pickup", "stay Pickup",
                                     "stay Pickup", "stay Pickup"}));

  hero.transform().setPosition({5, 0});
  steps(3);
  EXPECT_EQ(log(pickup).take(), (Calls{"exit Hero"}));
  EXPECT_EQ(log(hero).take(), (Calls{"exit Pickup"}));
  EXPECT_EQ(world().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, EveryPairOfBodyKindsMeetsAsTriggersExceptStaticWithStatic) {
  struct Case {
    BodyKind trigger, mover;
    bool reports;
  };
  const Case cases[] = {
      {BodyKind::None, BodyKind::Kinematic, true},      {BodyKind::Kinematic, BodyKind::None, true},
      {BodyKind::Kinematic, BodyKind::Kinematic, true}, {BodyKind::Static, BodyKind::Kinematic, true},
      {BodyKind::None, BodyKind::Dynamic, true},        {BodyKind::Dynamic, BodyKind::Dynamic, true},
      {BodyKind::Kinematic, BodyKind::Static, true},    {BodyKind::None, BodyKind::None, false},
      {BodyKind::Static, BodyKind::None, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(bodyName(c.trigger)) + " trigger, " + bodyName(c.mover) + " mover");
    SetUp();
    auto& trigger = box("T", {0, 0}, {1, 1}, c.trigger, true);
    auto& mover = box("M", {3, 0}, {0.8f, 0.8f}, c.mover);
    steps(1);
    mover.transform().setPosition({0.5f, 0});  // moved by setting its position
    steps(2);
    mover.transform().setPosition({3, 0});
    steps(1);
    Calls expected = c.reports ? Calls{"enter M", "stay M", "exit M"} : Calls{};
    EXPECT_EQ(log(trigger).take(), expected);
  }
}

TEST_F(PhysicsTest, BoxesInNeighbouringCellsTouchAcrossTheirEdgeButNotAcrossAGap) {
  struct Case {
    Vec2 second;
    bool touches;
  };
  const Case cases[] = {
      {{1.5f, 0.5f}, true},    // shared edge
      {{0.5f, 1.5f}, true},    // shared edge, vertically
      {{1.5f, 1.5f}, true},    // diagonal neighbour: corners touch
      {{1.55f, 0.5f}, false},  // 0.05 apart
      {{0.5f, -0.55f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("second box at (" + std::to_string(c.second.x) + ", " + std::to_string(c.second.y) + ")");
    SetUp();
    auto& a = box("A", {0.5f, 0.5f}, {1, 1}, BodyKind::None, true);
    auto& b = box("B", c.second, {1, 1}, BodyKind::Kinematic, false);
    steps(1);
    EXPECT_EQ(log(a).count("enter"), c.touches ? 1 : 0);
    std::vector<Collider*> found(4);
    int n = world().overlapCollider(*b.getComponent<Collider>(), ContactFilter::noFilter(), found);
    EXPECT_EQ(n, c.touches ? 1 : 0);
  }
}

TEST_F(PhysicsTest, TriggersFindTheirPartnersWhereverAndHoweverTheyMove) {
  // Partners are looked for by the cells their boxes cover: a huge zone, a body that
  // flies across many cells in a few steps, boxes set down somewhere else, a child
  // collider carried by its parent's body, and far from the origin.
  struct Case {
    const char* what;
    Vec2 triggerAt, triggerSize;
    BodyKind triggerBody;
    Vec2 moverAt;
    BodyKind moverBody;
    std::function<void(GameObject&, GameObject&)> move;
    int steps;
  };
  using Move = std::function<void(GameObject & trigger, GameObject & mover)>;
  const Move moveTo = [](GameObject&, GameObject& m) { m.transform().setPosition({7.5f, -6.5f}); };
  const Move fly = [](GameObject&, GameObject& m) { m.getComponent<Body>()->setVelocity({40, 0}); };
  const Move setDown = [](GameObject&, GameObject& m) { m.transform().setPosition({9.2f, 3.3f}); };
  const Move farOut = [](GameObject&, GameObject& m) { m.transform().setPosition({5000.9f, -7000.3f}); };
  using K = BodyKind;
  const Case cases[] = {
      {"a zone of four hundred cells", {0, 0}, {20, 20}, K::None, {30, 0}, K::Kinematic, moveTo, 1},
      // 0.8 a step: it first reaches the trigger (x > 11.1) in its fourteenth step.
      {"a body flying at forty cells a second", {12, 0}, {1, 1}, K::None, {0, 0}, K::Dynamic, fly, 14},
      {"a box of a static body set down in a trigger",
       {9.5f, 3.5f},
       {1, 1},
       K::Kinematic,
       {0, 0},
       K::Static,
       setDown,
       1},
      {"a box of no body set down in a trigger",
       {9.5f, 3.5f},
       {1, 1},
       K::Kinematic,
       {0, 0},
       K::None,
       setDown,
       1},
      {"far from the origin", {5000.5f, -7000.5f}, {1, 1}, K::None, {5003, -7000}, K::Kinematic, farOut, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    auto& trigger = box("T", c.triggerAt, c.triggerSize, c.triggerBody, true);
    auto& mover = box("M", c.moverAt, {0.8f, 0.8f}, c.moverBody);
    steps(2);
    EXPECT_EQ(log(trigger).count("enter"), 0);
    c.move(trigger, mover);
    // Found in the very step it first touches, not one later.
    steps(c.steps - 1);
    EXPECT_EQ(log(trigger).count("enter"), 0);
    steps(1);
    EXPECT_EQ(log(trigger).count("enter"), 1);
  }
  // A child collider moves with its parent's body.
  SetUp();
  auto& zone = box("Zone", {4, 0}, {1, 1}, BodyKind::None, true);
  auto& carrier = scene().createObject("Carrier");
  carrier.addComponent<Body>(BodyType::Kinematic);
  auto& held = scene().createObject("Held", &carrier);
  held.transform().setLocalPosition({1, 0});
  held.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  steps(2);
  EXPECT_EQ(log(zone).count("enter"), 0);
  carrier.transform().setPosition({3, 0});
  steps(1);
  EXPECT_EQ(log(zone).count("enter"), 1);
}

TEST_F(PhysicsTest, ObjectsMovedByPositionKeepReportingAfterStandingStill) {
  // Box2D would put an idle body to sleep after half a second and let it go silent.
  auto& zone = box("Zone", {0, 0}, {1, 1}, BodyKind::None, true);
  auto& enemy = box("Enemy", {0.3f, 0}, {0.8f, 0.8f}, BodyKind::Kinematic);
  auto& hero = box("Hero", {6, 0}, {0.8f, 0.8f}, BodyKind::Dynamic);
  auto& wall = box("Wall", {6, 3}, {1, 1});
  steps(50);  // a full second overlapping without moving
  EXPECT_EQ(log(zone).count("enter"), 1);
  EXPECT_EQ(log(zone).count("stay"), 49);
  log(zone).take();

  steps(50);  // the hero has stood still for two seconds
  EXPECT_EQ(log(zone).take().size(), 50u);
  hero.transform().setPosition({0, 0.4f});
  steps(1);
  EXPECT_EQ(log(zone).take(), (Calls{"stay Enemy", "enter Hero"}));
  enemy.transform().setPosition({0, -5});
  steps(1);
  EXPECT_EQ(log(zone).take(), (Calls{"exit Enemy", "stay Hero"}));

  // An idle body set moving again still collides.
  hero.transform().setPosition({6, 0});
  steps(50);
  body(hero).setVelocity({0, 5});
  steps(50);
  EXPECT_EQ(log(wall).count("collide"), 1);
  EXPECT_LT(hero.transform().position().y, 3 - 0.5f - 0.4f + 0.05f);
}

TEST_F(PhysicsTest, AColliderThatGoesAwayGivesExitAtOnce) {
  struct Case {
    const char* how;
    void (*goAway)(GameObject&);
    bool selfTold;
  };
  const Case cases[] = {
      {"destroyed", [](GameObject& o) { o.scene()->destroy(o); }, false},
      {"deactivated", [](GameObject& o) { o.setActive(false); }, false},
      {"collider disabled", [](GameObject& o) { o.getComponent<Collider>()->setEnabled(false); }, true},
      {"collider removed", [](GameObject& o) { o.removeComponent(*o.getComponent<Collider>()); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SetUp();
    auto& trigger = box("Trigger", {0, 0}, {1, 1}, BodyKind::None, true);
    auto& bomb = box("Bomb", {0.5f, 0}, {1, 1}, BodyKind::Kinematic);
    steps(2);
    log(trigger).take();
    log(bomb).take();
    c.goAway(bomb);
    FrameLoop::runFrame(0.005f);  // no physics step in this frame: the exit must not wait for one
    EXPECT_EQ(log(trigger).take(), (Calls{"exit Bomb"}));
    steps(3);
    EXPECT_TRUE(log(trigger).take().empty());
    if (c.selfTold) {
      EXPECT_EQ(log(bomb).take(), (Calls{"exit Trigger"}));
    }
  }
}

TEST_F(PhysicsTest, ADestroyRequestedDuringAStepEndsContactsOnTheNextStep) {
  auto& trigger = box("Trigger", {0, 0}, {1, 1}, BodyKind::None, true);
  auto& bomb = box("Bomb", {0.5f, 0}, {1, 1}, BodyKind::Kinematic);
  steps(1);
  log(trigger).take();
  scene().destroy(bomb);
  FrameLoop::runFrame(0.04f);  // two steps before the frame ends
  EXPECT_EQ(log(trigger).take(), (Calls{"exit Bomb"}));
}

// Changes a contact call makes to the world apply at once; the calls they cause come after.
class Breaker : public ComponentOf<Breaker> {
 public:
  const GameObject* piece = nullptr;
  void onTriggerEnter(Collider& other) override {
    if (other.gameObject().name.rfind("Block", 0) != 0) return;
    other.setEnabled(false);
    scene()->instantiate(*piece, other.transform().position());
  }
};

TEST_F(PhysicsTest, ContactCallsMayChangeTheWorld) {
  GameObject piece("Piece");  // a template: in no scene
  piece.addComponent<BoxCollider>().isTrigger = true;
  piece.addComponent<ContactLog>();
  auto& blast = box("Blast", {0, 0}, {1, 1}, BodyKind::Kinematic, true);
  blast.addComponent<Breaker>().piece = &piece;
  auto& block1 = box("Block1", {1, 0}, {1, 1});
  auto& block2 = box("Block2", {-1, 0}, {1, 1});
  steps(1);
  // Both blocks are told enter, then exit once their colliders are disabled.
  EXPECT_EQ(log(block1).take(), (Calls{"enter Blast", "exit Blast"}));
  EXPECT_EQ(log(block2).take(), (Calls{"enter Blast", "exit Blast"}));
  EXPECT_EQ(log(blast).take(), (Calls{"enter Block1", "enter Block2", "exit Block1", "exit Block2"}));
  steps(1);
  // The pieces made during the calls are in the world and meet the blast.
  EXPECT_EQ(log(blast).take(), (Calls{"enter Piece", "enter Piece"}));
  EXPECT_EQ(world().colliderCount(), 3u);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirParentsBodyAndTellItsObject) {
  auto& hero = box("Hero", {0, 0}, {0.8f, 0.8f}, BodyKind::Dynamic);
  auto& sensor = scene().createObject("Sensor", &hero);
  sensor.transform().setLocalPosition({0, 0.6f});
  sensor.addComponent<BoxCollider>(Vec2{0.4f, 0.2f}).isTrigger = true;
  auto& coin = box("Coin", {3, 0.6f}, {0.3f, 0.3f}, BodyKind::None, true);
  steps(1);
  EXPECT_EQ(sensor.getComponent<Collider>()->attachedBody(), &body(hero));
  EXPECT_EQ(world().bodyCount(), 1u);

  body(hero).setVelocity({5, 0});
  steps(30);
  EXPECT_GT(hero.transform().position().x, 2.5f);
  EXPECT_NEAR(sensor.transform().position().y, 0.6f, 1e-4f);
  // The hero's body collider passes below the coin; only the sensor meets it.
  EXPECT_EQ(log(coin).count("enter"), 1);
  EXPECT_EQ(log(hero).count("enter"), 1);
}

}  // namespace
}  // namespace engine::testing
