// SPDX-License-Identifier: GPL-3.0-or-later
// Casts and overlap tests answered from the world's cell grid give exactly what Box2D's own
// tree gives: the same colliders, distances, fractions, points and normals, on random
// boards of touching boxes, tile walls, triggers and bodies that moved in the last step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

using QueryIndex = PhysicsWorld::QueryIndex;

/// Everything one query said, comparable bit for bit.
struct Answer {
  std::string text;
  bool operator==(const Answer&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Answer& a) { return out << a.text; }
};

std::string name(const Collider* c) { return c ? c->gameObject().name : "-"; }

Answer describe(const std::optional<RayHit>& hit) {
  if (!hit) return {"miss"};
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, " d=%a f=%a p=%a,%a n=%a,%a", hit->distance, hit->fraction,
                hit->point.x, hit->point.y, hit->normal.x, hit->normal.y);
  return {name(hit->collider) + buffer};
}

Answer describe(const std::vector<Collider*>& found) {
  Answer a;
  for (Collider* c : found) a.text += name(c) + " ";
  return a;
}

class QueryIndexTest : public PhysicsTest {
 protected:
  static constexpr Vec2 kFar{3000.5f, -2000.5f};
  std::mt19937 rng{7};
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  /// A board of `size` cells: a tile wall round it and on random inner cells, unit blocks
  /// side by side (touching), odd-sized and turned boxes, triggers and moving bodies.
  std::vector<GameObject*> board(int size) {
    auto& walls = scene().createObject("Walls");
    walls.layer = 8;
    std::vector<Vec3i> cells;
    for (int x = 0; x < size; ++x)
      for (int y = 0; y < size; ++y)
        if (x == 0 || y == 0 || x == size - 1 || y == size - 1 || pick(0, 9) == 0) cells.push_back({x, y, 0});
    walls.addComponent<TileCollider>().setCells(cells);
    // Far from the rest: the grid keeps such cells apart from the level's.
    box("Far", kFar, {1, 1}, BodyKind::None, false, 9);
    box("FarNext", kFar + Vec2{1, 0}, {1, 1}, BodyKind::None, true, 10);
    std::vector<GameObject*> movers;
    for (int i = 0; i < size * 2; ++i) {
      const std::string id = std::to_string(i);
      const Vec2 cell{static_cast<float>(pick(1, size - 2)) + 0.5f,
                      static_cast<float>(pick(1, size - 2)) + 0.5f};
      switch (pick(0, 4)) {
        case 0:  // a block, and the one next to it, edge to edge
          box("Block" + id, cell, {1, 1}, BodyKind::None, false, 9);
          box("Next" + id, cell + Vec2{1, 0}, {1, 1}, BodyKind::Static, false, 9);
          break;
        case 1:
          box("Odd" + id, cell + Vec2{uniform(-0.5f, 0.5f), uniform(-0.5f, 0.5f)},
              {uniform(0.1f, 2.5f), uniform(0.1f, 2.5f)}, BodyKind::None, false, 9)
              .transform()
              .setRotation(uniform(0, 90));
          break;
        case 2:
          box("Pickup" + id, cell, {0.4f, 0.4f}, BodyKind::None, true, 10);
          break;
        default: {
          auto& mover = box("Mover" + id, cell, {0.8f, 0.8f}, BodyKind::Dynamic, false, 11);
          body(mover).setVelocity({uniform(-4, 4), uniform(-4, 4)});
          movers.push_back(&mover);
        }
      }
    }
    return movers;
  }

  /// Asks `query` of the grid and of Box2D's tree; both must say the same.
  template <class Query>
  void same(const char* what, Query&& query) {
    world().useQueryIndex(QueryIndex::Tree);
    const Answer tree = query();
    world().useQueryIndex(QueryIndex::Grid);
    const Answer grid = query();
    ASSERT_EQ(grid, tree) << what;
  }

  /// A few hundred random queries of every kind, with the edge cases of each.
  void askEverything(int size, const std::vector<GameObject*>& movers) {
    const float s = static_cast<float>(size);
    const Vec2 axes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 150; ++i) {
      const Vec2 at{uniform(-1, s + 1), uniform(-1, s + 1)};
      // On a cell's corner, so the box's sides run along walls' and blocks' edges.
      const Vec2 onEdge{static_cast<float>(pick(0, size)) + 0.5f, static_cast<float>(pick(0, size)) + 0.5f};
      const Vec2 dir{uniform(-1, 1), uniform(-1, 1)};
      const Vec2 axis = axes[pick(0, 3)];
      const Vec2 sizeOf{uniform(0.05f, 1.5f), uniform(0.05f, 1.5f)};
      const float turn = pick(0, 2) == 0 ? uniform(0, 90) : 0.0f;
      const std::uint32_t mask = pick(0, 3) == 0 ? (1u << pick(8, 11)) : PhysicsWorld::kAllLayers;
      const bool triggers = pick(0, 1) == 0;
      const float reach = uniform(0, s);
      const float steps = static_cast<float>(pick(0, 4));
      auto& w = world();
      same("box cast",
           [&] { return describe(w.boxCast(at, sizeOf, turn, dir, reach, mask, nullptr, triggers)); });
      same("box cast along an edge", [&] {
        return describe(w.boxCast(onEdge, {1, 1}, 0, axis, steps, mask, nullptr, triggers));
      });
      same("zero-length box cast", [&] { return describe(w.boxCast(at, sizeOf, turn, dir, 0, mask)); });
      same("box cast without a direction",
           [&] { return describe(w.boxCast(at, sizeOf, turn, {}, 3, mask)); });
      same("a cell's box cast", [&] {
        return describe(w.boxCast(onEdge, {0.9f, 0.9f}, 0, axis, 0.1f, mask));
      });
      same("ray", [&] { return describe(w.raycast(at, dir, reach, mask, nullptr, triggers)); });
      same("overlap box", [&] {
        std::vector<Collider*> found(64);
        found.resize(static_cast<std::size_t>(w.overlapBox(
            at, sizeOf, turn, ContactFilter{triggers, true, mask}, std::span<Collider*>(found))));
        return describe(found);
      });
      same("touching boxes", [&] { return describe({w.overlapBox(onEdge, {1, 1}, 0, mask, triggers)}); });
      same("point", [&] { return describe({w.overlapPoint(at, mask, triggers)}); });
      same("far away", [&] {
        return describe(
            w.boxCast(kFar + (at - onEdge) * 0.1f, sizeOf, turn, dir, reach * 0.1f, mask, nullptr, triggers));
      });
      same("point on a corner", [&] { return describe({w.overlapPoint(onEdge, mask, triggers)}); });
    }
    for (GameObject* mover : movers)
      same("overlap collider", [&] {
        return describe(world().overlapCollider(*mover->getComponent<Collider>(), ContactFilter{true, true}));
      });
  }
};

TEST_F(QueryIndexTest, TheGridAnswersEveryQueryAsBox2DsTreeDoes) {
  for (int size : {6, 17, 40}) {
    SCOPED_TRACE("board of " + std::to_string(size));
    SetUp();
    const auto movers = board(size);
    askEverything(size, movers);  // as built
    steps(1);
    askEverything(size, movers);      // the movers moved in this step
    for (GameObject* mover : movers)  // and teleported since
      mover->transform().setPosition(mover->transform().position() + Vec2{uniform(-2, 2), uniform(-2, 2)});
    askEverything(size, movers);
    steps(7);
    askEverything(size, movers);
  }
}

}  // namespace
}  // namespace engine::testing
