// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/grid/GameMap.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/grid/PrefabTile.h"

namespace game {
namespace {

// Keeps a level as a grid of characters and translates world positions into its indexes. build
// measures the wall tilemap, fills the grid with '.' and writes a sign for each tile; updates and
// cell queries then subtract the origin found while measuring and check the bounds, so the map
// must be built first. Path finding takes a copy with the heroes marked, which leaves the stored
// map unmarked. PrintMap turns a grid into coloured UTF-8 text.
void appendUtf8(std::string& out, char16_t c) {
  auto u = static_cast<std::uint32_t>(c);
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    // 0xE9 gives the two bytes 0xC3 0xA9: its upper bits go in the lead byte, the low six in the
    // next.
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

const char* colourOf(char16_t c) {
  switch (c) {
    case u'+':
      return "blue";
    case u'0':
      return "yellow";
    case u'B':
      return "gray";
    case u'P':
      return "green";
    case u'X':
      return "red";
    default:
      return nullptr;
  }
}

}  // namespace

GameMap& GameMap::of(engine::Scene& scene) { return scene.service<GameMap>(); }

GameMap& GameMap::active() { return of(engine::SceneManager::activeScene()); }

bool GameMap::indexOf(engine::Vec2 position, engine::Vec3i& index) const {
  engine::Tilemap* walls = tilemap.get();
  if (!walls) return false;
  engine::Vec3i cell = walls->worldToCell(position);
  // With the origin at (-8, -5), tilemap cell (-7, -3) becomes index (1, 2).
  index = {cell.x - positionDifference.x, cell.y - positionDifference.y, 0};
  return true;
}

bool GameMap::insideGrid(const engine::Vec3i& i, const Grid& grid) const {
  // The grid may come from a caller and differ in size from this map, so both limits are tested.
  return i.x >= 0 && i.y >= 0 && i.x < lengthX && i.y < lengthY && grid.contains(i.x, i.y);
}

// Takes the first occupied cell as the origin and adds 1 to a length at each new maximum: x = -3,
// -2, -1 gives 3. This equals the true extent only if the first cell is the lower-left corner and
// the maxima rise by one each time.
void GameMap::GetParameters(const engine::Tilemap& walls) {
  positionDifference = {};
  lengthX = 0;
  lengthY = 0;
  bool first = true;
  int largestX = std::numeric_limits<int>::min();
  int largestY = std::numeric_limits<int>::min();
  // cells() is the scan of the cell bounds (x fastest, then y, then z) without the empty cells.
  for (const engine::Vec3i& cell : walls.cells()) {
    if (first) {
      positionDifference = cell;
      first = false;
    }
    if (cell.x > largestX) {
      ++lengthX;
      largestX = cell.x;
    }
    if (cell.y > largestY) {
      ++lengthY;
      largestY = cell.y;
    }
  }
}

void GameMap::build(engine::Tilemap& walls) {
  tilemap = &walls;
  lengthX = 0;
  lengthY = 0;
  GetParameters(walls);
  map = Grid(lengthX, lengthY);
  map.fill(u'.');
  walls.forEachTile([this](engine::Vec3i cell, const engine::Tilemap::Cell& contents) {
    const int x = cell.x - positionDifference.x;
    const int y = cell.y - positionDifference.y;
    if (!map.contains(x, y)) return;  // outside the rectangle the layout rule keeps tiles in
    // A tile not recognised below counts as wall. An enemy's tile is put back to '.', so the
    // creature's starting cell does not block routes.
    char16_t sign = u'+';
    if (auto* prefabTile = dynamic_cast<const PrefabTile*>(contents.tile.get())) {
      if (const engine::GameObject* prefab = prefabTile->objectTemplate()) {
        if (prefab->tag == "Destructible Block")
          sign = u'B';
        else if (prefab->tag == "Enemy")
          sign = u'.';
      }
    }
    map(x, y) = sign;
  });
}

void GameMap::BuildMap(engine::Tilemap& walls) {
  // A tilemap that belongs to a scene fills that scene's map, even while another scene is active.
  engine::Scene* scene = walls.scene();
  (scene ? of(*scene) : active()).build(walls);
}

void GameMap::update(engine::Vec2 position, char16_t sign, Grid& grid) const {
  engine::Vec3i i;
  if (!indexOf(position, i) || !insideGrid(i, grid)) return;
  grid(i.x, i.y) = sign;
}

void GameMap::UpdateMap(engine::Vec2 position, char16_t sign) {
  GameMap& g = active();
  g.update(position, sign, g.map);
}

void GameMap::UpdateMap(engine::Vec2 position, char16_t sign, Grid& grid) {
  active().update(position, sign, grid);
}

std::optional<char16_t> GameMap::cellAt(engine::Vec2 position) {
  const GameMap& g = active();
  engine::Vec3i i;
  if (!g.indexOf(position, i) || !g.insideGrid(i, g.map)) return std::nullopt;
  return g.map(i.x, i.y);
}

engine::Vec3i GameMap::WorldToMapPosition(engine::Vec2 position) {
  engine::Vec3i i;
  // Without a tilemap the answer looks the same as the real corner cell, and with one the index is
  // not checked against the bounds, so callers must test it before reading a grid.
  if (!active().indexOf(position, i)) return {0, 0, 0};
  return i;
}

GameMap::Grid GameMap::getMap() { return active().map; }

std::optional<GameMap::Grid> GameMap::getMapWithPlayers() {
  const GameMap& g = active();
  engine::Tilemap* walls = g.tilemap.get();
  if (!walls) return std::nullopt;
  Grid copy = g.map;
  engine::Scene* scene = walls->scene() ? walls->scene() : &engine::SceneManager::activeScene();
  for (engine::GameObject* hero : scene->findGameObjectsWithTag("Player")) {
    engine::Vec2 position = hero->transform().position();
    engine::Vec3i i;
    if (!g.indexOf(position, i) || !g.insideGrid(i, g.map)) continue;
    // A hero on a cell that is not free leaves that cell's sign as it was.
    if (g.map(i.x, i.y) == u'.') g.update(position, u'P', copy);
  }
  return copy;
}

std::string GameMap::PrintMap() { return PrintMap(active().map); }

std::string GameMap::PrintMap(const Grid& grid) {
  std::string text;
  text.reserve(static_cast<std::size_t>(grid.lengthX() + 1) * static_cast<std::size_t>(grid.lengthY()) * 4);
  // Rows go out from the highest y down, because y grows upward in the world while text runs
  // downward.
  for (std::int32_t y = grid.lengthY() - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < grid.lengthX(); ++x) {
      char16_t c = grid(x, y);
      if (const char* colour = colourOf(c)) {
        text += "<color=";
        text += colour;
        text += '>';
        appendUtf8(text, c);
        text += "</color>";
      } else if (c == 0) {
        text += ' ';
      } else {
        appendUtf8(text, c);
      }
      text += '\t';
    }
    text += '\n';
  }
  return text;
}

}  // namespace game
