// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levels drawn as text for scene tests: one string per row, top row first. '#' is a wall;
// the other characters mean what the test says ('P' a hero, 'B' a block, '.' floor).
// Column c of row r is the cell (-10 + c, 5 - r), so a drawing up to 20 wide and 10 high
// sits around the origin.
//
//   MazeLevel level = buildMaze(scene, rows);
//   maze(rows).forEach([&](char ch, int column, int row) { if (ch == 'P') ... });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "game/persistence/LayerNames.h"

namespace test_support {

/// The world centre of a drawn cell.
inline engine::Vec2 cellCentre(int column, int row) { return {-10 + column + 0.5f, 5 - row + 0.5f}; }
inline engine::Vec3i mazeCell(int column, int row) { return {-10 + column, 5 - row, 0}; }

/// Calls `visit` with every character of the drawing, its column and its row.
inline void forEachCell(const std::vector<std::string>& rows,
                        const std::function<void(char ch, int column, int row)>& visit) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      visit(rows[r][c], static_cast<int>(c), static_cast<int>(r));
}

struct MazeLevel {
  engine::GameObject* grid = nullptr;
  engine::Tilemap* walls = nullptr;
  engine::Tilemap* ground = nullptr;  // only when asked for
};

/// The level's "Grid" object (tag "Grid") with its "Walls" tile map on the layer "Wall",
/// colliding cell by cell, holding a wall tile on every '#'; with `withGround` also a
/// "Ground" tile map (tag "Ground") with a floor tile on every other cell. Blocks, heroes and
/// the game's own grid (GameMap::BuildMap) are the test's business.
inline MazeLevel buildMaze(engine::Scene& scene, const std::vector<std::string>& rows,
                           bool withGround = false) {
  MazeLevel level;
  auto wall = std::make_shared<engine::Tile>("wall");
  wall->colliderType = engine::TileColliderType::Grid;
  level.grid = &scene.createObject("Grid");
  level.grid->tag = "Grid";
  auto& wallsObject = scene.createObject("Walls", level.grid);
  wallsObject.layer = game::layerIndex("Wall");
  level.walls = &wallsObject.addComponent<engine::Tilemap>();
  wallsObject.addComponent<engine::TilemapCollider>();
  std::shared_ptr<engine::Tile> floor;
  if (withGround) {
    auto& groundObject = scene.createObject("Ground", level.grid);
    groundObject.tag = "Ground";
    level.ground = &groundObject.addComponent<engine::Tilemap>();
    floor = std::make_shared<engine::Tile>("floor");
  }
  forEachCell(rows, [&](char ch, int column, int row) {
    if (ch == '#')
      level.walls->setTile(mazeCell(column, row), wall);
    else if (level.ground)
      level.ground->setTile(mazeCell(column, row), floor);
  });
  return level;
}

}  // namespace test_support
