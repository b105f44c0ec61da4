// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random placement of a level's object tiles, run once per level build before the
// grid is built. Every object tile (block, enemy, boss, portal) is taken out of the
// walls tile map and put back on a random free cell, keeping each hero's start cell
// and its four neighbours free and ringing each start with blocks two cells away.
// The drawn level thus fixes how many objects there are and where the walls are;
// every play gets a new arrangement. Draws use the shared engine::Random.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/PrefabTile.h"

namespace game {

class MixTiles {
 public:
  /// Steps (rows plus columns) a scattered creature keeps from the heroes' starts where
  /// the level has room for it.
  static constexpr int kCreatureStartDistance = 7;

  /// Stores the level's pieces and finds the start cells. `grid` is the object
  /// holding both tile maps.
  MixTiles(engine::GameObject* grid, engine::Tilemap& walls, std::int32_t numberOfPlayers,
           engine::Tilemap& ground);

  /// Scatters the object tiles; returns the walls tile map (the same object).
  engine::Tilemap& MixThePrefabTiles();
  /// Removes every "noRespBlock" tile from the walls tile map and places nothing
  /// (boss levels keep their drawn layout).
  void RemoveNoSpawnTiles();

  engine::ObjectRef grid;
  engine::ComponentRef<engine::Tilemap> walls;
  engine::ComponentRef<engine::Tilemap> ground;
  std::int32_t numberOfPlayers = 1;
  /// Cells holding a "noRespBlock" tile in reading order (highest row first, left to
  /// right); entry i is hero i + 1's start cell.
  std::vector<engine::Vec3i> noSpawnPos;
  /// Cells still free for random placement.
  std::vector<engine::Vec3i> emptyPositions;
  /// Parallel lists: where object tiles were drawn (scan order) and a copy of each tile.
  std::vector<engine::Vec3i> prefabPositions;
  std::vector<std::shared_ptr<PrefabTile>> prefabTiles;
  // Scratch of the last placement: cell, random index, placement counter.
  engine::Vec3i m_pos{};
  std::int32_t random = 0;
  std::int32_t k = 0;

 private:
  void CheckNoSpawnPos();
  void CheckNearbyBlockPos(engine::Vec3i start);
  void SetBlockAroundPlayer(engine::Vec3i start);
  /// Index of the first pooled tile whose template is tagged "Destructible Block", or -1.
  std::int32_t FindDestructibleBlock() const;
  /// Takes a random cell out of `emptyPositions`; false when none is left.
  bool randomPosition(engine::Vec3i& cell);
  /// The same among the cells at least kCreatureStartDistance steps from every taken
  /// start, or among all when none is.
  bool randomPositionAwayFromStarts(engine::Vec3i& cell);

  void removeEmpty(engine::Vec3i cell);
};

}  // namespace game
