// SPDX-License-Identifier: GPL-3.0-or-later
// Component lookups answer as a dynamic_cast would, though they remember each real
// type's answer: through a base class, across to an interface beside Component, for
// copies made from templates (including a class whose clone() makes its base), and
// never for a removed component.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"

namespace {
using namespace engine;

struct Shape : ComponentOf<Shape> {};
struct Circle : ComponentOf<Circle, Shape> {};
struct Square : ComponentOf<Square, Shape> {};
/// Inherits Square's clone(): a copy of it is a Square, not a Tile.
struct Tile : Square {};

struct Clickable {
  virtual ~Clickable() = default;
  virtual int id() const = 0;
};
struct Knob : ComponentOf<Knob>, Clickable {
  int id() const override { return 7; }
};

TEST(ComponentLookupTest, LooksUpThroughBasesAndInterfaces) {
  GameObject o("O");
  auto& knob = o.addComponent<Knob>();
  auto& circle = o.addComponent<Circle>();
  auto& square = o.addComponent<Square>();

  // Asked twice: once answered by the runtime, then from the table.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(o.getComponent<Shape>(), &circle);
    EXPECT_EQ(o.getComponent<Square>(), &square);
    EXPECT_EQ(o.getComponent<Tile>(), nullptr);
    EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{&circle, &square}));
    ASSERT_NE(o.getComponent<Clickable>(), nullptr);
    EXPECT_EQ(o.getComponent<Clickable>(), static_cast<Clickable*>(&knob));
    EXPECT_EQ(o.getComponent<Clickable>()->id(), 7);
    EXPECT_EQ(o.getComponent<Component>(), &knob);
  }
}

TEST(ComponentLookupTest, CopiesAreLookedUpByWhatTheyReallyAre) {
  GameObject original("T");
  original.addComponent<Tile>();
  original.addComponent<Circle>();
  ASSERT_NE(original.getComponent<Tile>(), nullptr);

  auto copy = original.cloneHierarchy();
  // The sliced copy is a Square; asking for a Tile must not find it.
  EXPECT_EQ(copy->getComponent<Tile>(), nullptr);
  EXPECT_NE(copy->getComponent<Square>(), nullptr);
  EXPECT_NE(copy->getComponent<Circle>(), nullptr);
  EXPECT_EQ(copy->getComponents<Shape>().size(), 2u);
  // And the original still is a Tile.
  EXPECT_NE(original.getComponent<Tile>(), nullptr);
}

TEST(ComponentLookupTest, ARemovedComponentIsNotFound) {
  GameObject o("O");
  auto& first = o.addComponent<Circle>();
  auto& second = o.addComponent<Circle>();
  o.removeComponent(first);  // no scene: it goes at once
  EXPECT_EQ(o.getComponent<Circle>(), &second);
  EXPECT_EQ(o.getComponents<Shape>().size(), 1u);
}

TEST(ComponentLookupTest, OtherThreadsGetTheSameAnswers) {
  GameObject o("O");
  auto& square = o.addComponent<Square>();
  Shape* shape = nullptr;
  Tile tileOnTheSide;
  Tile* tile = &tileOnTheSide;  // the thread's answer must replace it with null
  std::thread t([&] {
    shape = o.getComponent<Shape>();
    tile = o.getComponent<Tile>();
  });
  t.join();
  EXPECT_EQ(shape, &square);
  EXPECT_EQ(tile, nullptr);
}

}  // namespace
