// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Tiled map as loaded: map properties, tile layers, and one shared Tile per gid.
//
// World frame. Tiled counts rows downwards from the top; cells count y upwards.
// Column c, row r of a layer becomes the cell
//     (leftEdge + c, topEdge - 1 - r, 0)
// so with the defaults (leftEdge = -10, topEdge = 6) the map's left outer edge
// lies on x = -10, its top outer edge on y = 6, the top row fills y 5..6 and the
// rows go down from there. A map H rows high spans y from 6 - H to 6 and x from
// -10 to width - 10; a tile map object at the origin then needs no offset, and
// cell (x, y) has its lower-left corner at world (x, y).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TiledProperties.h"

namespace engine {

class GameObject;
class Scene;
class Tilemap;

/// Everything the level file says about one tile of a tileset.
struct TiledTileDesc {
  /// Global id without flip bits.
  std::uint32_t gid = 0;
  std::string tilesetName;
  int localId = 0;
  /// The "name" property, else "<tileset name>_<local id>".
  std::string name;
  /// Tiled's class (older files: type) of the tile, possibly empty.
  std::string className;
  /// The tileset's properties overridden by the tile's own.
  TiledProperties properties;
  /// Image holding the tile (resolved against the tileset's folder), empty if none,
  /// and the tile's pixel rectangle inside it (top-left origin).
  std::string imagePath;
  int x = 0, y = 0, width = 0, height = 0;
};

struct TiledLayer {
  struct Entry {
    int column = 0;
    int row = 0;
    /// Global id without flip bits; never 0 (empty cells are not listed).
    std::uint32_t gid = 0;
    TileFlags flags;
  };
  std::string name;
  bool visible = true;
  TiledProperties properties;
  /// Occupied cells in file order (rows from the top, left to right).
  std::vector<Entry> tiles;
};

class TiledMap {
 public:
  using LayerHook = std::function<void(GameObject& layerObject, Tilemap& map, const TiledLayer& layer)>;

  /// The file this map was read from (for messages).
  std::string path;
  int width = 0;
  int height = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  bool infinite = false;
  TiledProperties properties;
  /// Tile layers in file order; layers inside groups are listed by their own name.
  std::vector<TiledLayer> layers;
  /// One tile per gid used by any layer, shared by all its cells.
  std::map<std::uint32_t, std::shared_ptr<Tile>> tiles;
  std::map<std::uint32_t, TiledTileDesc> tileDescs;
  int leftEdge = -10;
  int topEdge = 6;

  const TiledLayer* findLayer(const std::string& name) const;
  /// The layer, or a TiledMapError naming the file and the missing layer.
  const TiledLayer& layer(const std::string& name) const;
  /// The cell of a layer's column and row (see the world frame above).
  Vec3i cellOf(int column, int row) const { return {leftEdge + column, topEdge - 1 - row, 0}; }
  /// The shared tile of a gid (flip bits ignored), or nullptr.
  std::shared_ptr<Tile> tile(std::uint32_t gid) const;

  /// Puts the layer's tiles into `target` (existing tiles in other cells stay).
  void fill(const TiledLayer& layer, Tilemap& target) const;
  void fill(const std::string& layerName, Tilemap& target) const { fill(layer(layerName), target); }

  /// Creates an object `gridName` (under `parent`, or a root) with one child per
  /// tile layer, named after the layer and holding its Tilemap; `onLayer` runs for
  /// each after it is filled (to add renderers, colliders, tags). Returns the grid object.
  GameObject& createGrid(Scene& scene, const std::string& gridName = "Grid", GameObject* parent = nullptr,
                         const LayerHook& onLayer = {}) const;
};

}  // namespace engine
