// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grid questions of one walking creature (ordinary enemies, bosses, battle bots): which
// neighbouring cells are free, whether a cell is blocked, and which way leads to the
// nearest hero. The way comes from one distance field shared by every creature: a copy of
// the level grid (GameMap) in which each free cell reachable from a hero holds its step
// count to the nearest hero, as the characters 'a' (one step), 'b' (two), ...
//
// Who calls what:
//  - Each creature owns one WayFinder, made when it starts, and asks it at every cell
//    centre (IsEmptySpace, IsCollisionOnPos, GetDirectionToPlayer).
//  - The campaign scene controller keeps the field fresh: it holds the subscription of
//    followMapChanges() (a rebuild on every map-changed event) and calls ResetSharedState()
//    when it is destroyed. Without it the field is built on first use and kept until the
//    level's scene, which holds it, goes.
// Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vec2.h"
#include "engine/physics/RayHit.h"
#include "engine/rx/Subscription.h"
#include "game/grid/GameMap.h"

namespace engine {
class Body;
class Tilemap;
}  // namespace engine

namespace game {

/// A cell of the level grid, as GameMap indexes it.
struct GridCell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const GridCell&) const = default;
};

class WayFinder {
 public:
  // ---- shared by every creature of a level ----

  /// Held by the level's scene (a service), so it goes with the scene.
  struct Shared : engine::SceneService {
    explicit Shared(engine::Scene&) {}
    /// The distance field, [x, y] in grid coordinates; unset until first built.
    std::optional<GameMapGrid> playersDistanceMap;
    /// The heroes the field is built from (objects tagged "Player"); unset until first needed.
    std::optional<std::vector<engine::ObjectRef>> players;
    /// The current and the next wave of the flood fill.
    std::vector<GridCell> actualPositions;
    std::vector<GridCell> newPositions;
  };
  /// The running scene's.
  static Shared& shared();

  // ---- this creature ----

  engine::ObjectRef m_object;
  engine::ComponentRef<engine::Body> rgb;
  engine::ComponentRef<engine::Tilemap> walls;
  /// Layers whose colliders block the creature.
  std::uint32_t whatToCollide = 0;
  /// What the last cell test's cast met; empty when a wall tile answered it without a cast.
  std::optional<engine::RayHit> hit;
  /// Centre of the creature's cell at the last free-neighbour scan.
  engine::Vec2 lastPos;
  /// Free neighbours found by IsEmptySpace, indexed by Directions; NO_MOVEMENT is never set.
  /// Only IsEmptySpace sets entries and only the caller clears them (clearScan()).
  std::array<bool, 5> possibleDirections{};
  int directionToPlayer = -1;

  /// Remembers the creature, its body and the walls; fills the shared hero list when it is unset.
  WayFinder(engine::GameObject& m_object, std::uint32_t whatToCollide, engine::Tilemap* walls);

  /// Centre of the cell holding the creature: (ceil(x) - 0.5, ceil(y) - 0.5).
  engine::Vec2 CorrectedPosition() const;
  static engine::Vec2 CorrectedPosition(engine::Vec2 pos);
  /// pos one cell along `direction` (a Directions value); pos itself for anything else.
  static engine::Vec2 GetPosOnDirection(engine::Vec2 pos, int direction);

  /// True when the cell at `pos` holds a wall tile or a collider on `whatToCollide`.
  bool IsCollisionOnPos(engine::Vec2 pos);
  /// Marks the free neighbours of the creature's cell in `possibleDirections`; true if any is free.
  bool IsEmptySpace();
  /// What IsEmptySpace leaves behind apart from its answer (lastPos, an up-to-date physics
  /// world), for a creature that stands still whatever the answer would be.
  void skipScan();
  void clearScan() { possibleDirections.fill(false); }
  /// Number of entries set in `possibleDirections`.
  int countFreeDirections() const;
  /// The `n`-th (from 0) free direction in the order UP, RIGHT, DOWN, LEFT, or NO_MOVEMENT.
  int nthFreeDirection(int n) const;

  /// First step towards the nearest hero (a Directions value), or -1: no hero, or no route.
  int GetDirectionToPlayer();
  /// The same from a field rebuilt for the heroes as they are now (the shared hero list
  /// refreshed first); -1 with no hero or no route.
  int GetDirectionToPlayer2();
  /// Reads the field around the creature's cell: the neighbour nearest to a hero, or -1.
  int GetDirectionFromMap() const;

  /// Rebuilds the distance field from the level grid and the heroes' cells.
  static void FillTheMapWithDistancesToThePlayer();
  /// One flood fill from a hero's grid cell into the field.
  static void FillTheMapWithDistancesToThePlayer(engine::Vec3i start);

  /// A subscription that rebuilds the field on every map-changed event; the campaign scene
  /// controller keeps it for the level's lifetime.
  [[nodiscard]] static engine::rx::Subscription followMapChanges();
  /// Unsets the field and the hero list (the scene controller, when it is destroyed; tests).
  static void ResetSharedState();

 private:
  static void refreshPlayers();
  static bool anyLivePlayer();
};

}  // namespace game
