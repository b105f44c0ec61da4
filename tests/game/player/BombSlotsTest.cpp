// SPDX-License-Identifier: GPL-3.0-or-later
// The bomb slots of the hero and the bots: which slot a new bomb takes, and when none may.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/player/BombSlots.h"

namespace game {
namespace {

using engine::ObjectRef;
using engine::Vec2;

class BombSlotsTest : public ::testing::Test {
 protected:
  /// A bomb not yet gone off on `cell`.
  ObjectRef bomb(Vec2 cell, const char* tag = "Bomb") {
    auto& o = kept.emplace_back(std::make_shared<engine::GameObject>("Bomb"));
    o->tag = tag;
    o->transform().setPosition(cell);
    return ObjectRef(*o);
  }
  /// A slot whose bomb has been removed from the game.
  ObjectRef gone() {
    ObjectRef ref = bomb({0.5f, 0.5f});
    kept.pop_back();
    return ref;
  }

  std::vector<std::shared_ptr<engine::GameObject>> kept;
  const Vec2 here{2.5f, 3.5f};
  const Vec2 there{4.5f, 3.5f};
};

TEST_F(BombSlotsTest, ANewBombTakesTheFirstFreeSlotUnlessOneLiesOnItsCellBeforeThat) {
  struct Case {
    const char* what;
    std::vector<ObjectRef> slots;
    std::optional<std::size_t> slot;
  };
  const std::vector<Case> cases{
      {"no slots", {}, std::nullopt},
      {"an empty slot", {ObjectRef{}}, 0},
      {"every slot live elsewhere", {bomb(there), bomb(there)}, std::nullopt},
      {"after a live bomb elsewhere", {bomb(there), ObjectRef{}}, 1},
      {"a gone bomb's slot", {bomb(there), gone()}, 1},
      {"an exploded bomb's slot", {bomb(there, "Explosion")}, 0},
      {"a live bomb on the cell", {bomb(here), ObjectRef{}}, std::nullopt},
      {"an exploded bomb on the cell", {bomb(here, "Explosion"), ObjectRef{}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(slotForBombAt(c.slots, here), c.slot) << c.what;
}

TEST_F(BombSlotsTest, CompactingKeepsTheLiveBombsInOrderAndTheNumberOfSlots) {
  const ObjectRef first = bomb(here);
  const ObjectRef second = bomb(there);
  std::vector<ObjectRef> slots{ObjectRef{}, first, gone(), second};
  compactBombSlots(slots);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0], first);
  EXPECT_EQ(slots[1], second);
  EXPECT_FALSE(slots[2]);
  EXPECT_FALSE(slots[3]);
}

}  // namespace
}  // namespace game
