// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/TiledMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/TiledMapError.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

// If two layers share a name, the first in file order is returned. The pointer leads into `layers`
// and goes stale when that vector is changed.
const TiledLayer* TiledMap::findLayer(const std::string& name) const {
  for (const auto& l : layers)
    if (l.name == name) return &l;
  return nullptr;
}

const TiledLayer& TiledMap::layer(const std::string& name) const {
  if (auto* l = findLayer(name)) return *l;
  throw TiledMapError(path, "has no tile layer named \"" + name + "\"");
}

// The mask drops the four flag bits, so 0x80000001 finds tile 1.
std::shared_ptr<Tile> TiledMap::tile(std::uint32_t gid) const {
  auto it = tiles.find(gid & 0x0FFFFFFFu);
  return it == tiles.end() ? nullptr : it->second;
}

// Entries whose gid has no tile are skipped, leaving the cell as it was.
void TiledMap::fill(const TiledLayer& layer, Tilemap& target) const {
  for (const auto& e : layer.tiles)
    if (auto t = tile(e.gid)) target.setTile(cellOf(e.column, e.row), t, e.flags);
}

// Layers become children in file order, and with no layers the grid is returned empty.
GameObject& TiledMap::createGrid(Scene& scene, const std::string& gridName, GameObject* parent,
                                 const LayerHook& onLayer) const {
  GameObject& grid = scene.createObject(gridName, parent);
  for (const auto& l : layers) {
    GameObject& object = scene.createObject(l.name, &grid);
    auto& map = object.addComponent<Tilemap>();
    fill(l, map);
    if (onLayer) onLayer(object, map, l);
  }
  return grid;
}

}  // namespace engine
