// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small levels for the world tests, drawn as text (top row first) in the frame of
// the Tiled loader: column c, row r is cell (-10 + c, 5 - r).
//   '#' wall   'W' wall with ground under it   '.' floor   'M' start marker ("noRespBlock")   'B' breakable
//   block 'E' enemy  'O' boss    'F' portal   'T' object tile of an unregistered template ' ' nothing at all
//   (no ground either)
// Every character but ' ' and '#' has ground under it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/PrefabTile.h"

namespace worldtest {

inline engine::Vec3i cellAt(int column, int row) { return {-10 + column, 5 - row, 0}; }

/// Templates named by the object tiles, with the tags that tell their kinds.
inline void registerTemplates() {
  engine::Resources::createTemplate("Blocks/Brick").tag = "Destructible Block";
  engine::Resources::createTemplate("Enemy/Slime").tag = "Enemy";
  engine::Resources::createTemplate("Boss/Arion").tag = "Boss";
  engine::Resources::createTemplate("Portal Prefab").tag = "Finish";
}

inline std::shared_ptr<game::PrefabTile> objectTile(const std::string& name,
                                                    const std::string& templatePath) {
  auto t = std::make_shared<game::PrefabTile>();
  t->name = name;
  t->templatePath = templatePath;
  return t;
}

struct Level {
  engine::GameObject* grid = nullptr;
  engine::Tilemap* walls = nullptr;
  engine::Tilemap* ground = nullptr;
};

inline Level drawLevel(engine::Scene& scene, const std::vector<std::string>& rows) {
  auto wall = std::make_shared<engine::Tile>("wall");
  wall->colliderType = engine::TileColliderType::Grid;
  auto floor = std::make_shared<engine::Tile>("ground");
  auto marker = std::make_shared<engine::Tile>("noRespBlock");
  auto block = objectTile("Brick", "Blocks/Brick");
  auto enemy = objectTile("Slime", "Enemy/Slime");
  auto boss = objectTile("Arion", "Boss/Arion");
  auto portal = objectTile("Portal", "Portal Prefab");
  auto unknown = objectTile("Mystery", "Nowhere/Nothing");

  Level level;
  level.grid = &scene.createObject("Grid");
  level.grid->tag = "Grid";
  auto& groundObject = scene.createObject("Ground", level.grid);
  groundObject.tag = "Ground";
  level.ground = &groundObject.addComponent<engine::Tilemap>();
  level.walls = &scene.createObject("Walls", level.grid).addComponent<engine::Tilemap>();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
      char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      engine::Vec3i cell = cellAt(c, r);
      if (ch == ' ') continue;
      if (ch != '#') level.ground->setTile(cell, floor);
      std::shared_ptr<engine::Tile> t;
      switch (ch) {
        case '#':
        case 'W':
          t = wall;
          break;
        case 'M':
          t = marker;
          break;
        case 'B':
          t = block;
          break;
        case 'E':
          t = enemy;
          break;
        case 'O':
          t = boss;
          break;
        case 'F':
          t = portal;
          break;
        case 'T':
          t = unknown;
          break;
        default:
          break;
      }
      if (t) level.walls->setTile(cell, t);
    }
  return level;
}

/// Counts the walls tile map's object tiles by template tag.
inline int countObjects(const engine::Tilemap& walls, const std::string& tag) {
  int n = 0;
  for (auto cell : walls.cells()) {
    auto t = walls.getTile<game::PrefabTile>(cell);
    if (t && t->objectTemplate() && t->objectTemplate()->tag == tag) ++n;
  }
  return n;
}

}  // namespace worldtest
