// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tile map component: cells (x, y, z) holding shared Tile assets and per-cell
// flips. Cells are squares of one local unit; a cell's position is its lower-left
// corner, and the object's transform (with any parent, e.g. a grid object) places
// the map in the world. Scans run x fastest, then y, then z.
//
// Renderers and colliders follow changes through `version()` (bumped on every
// change) or a change listener (told the cell that changed). Tiles whose data
// names a template get that template instantiated at the cell centre, as a child
// of this object, when they are placed while the map lives in a scene; the object
// goes when the tile is removed or replaced.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/tilemap/CellBounds.h"
#include "engine/tilemap/Tile.h"

namespace engine {

class Tilemap : public ComponentOf<Tilemap> {
 public:
  struct Cell {
    std::shared_ptr<Tile> tile;
    TileFlags flags;
  };
  /// Called with the cell whose tile or flags changed.
  using ChangeListener = std::function<void(Vec3i cell)>;

  /// The tile in `cell` as T (nullptr when empty or of another type). Shared
  /// ownership: the tile stays valid after the cell changes.
  template <class T = Tile>
  std::shared_ptr<T> getTile(Vec3i cell) const {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return nullptr;
    if constexpr (std::is_same_v<T, Tile>)
      return it->second.tile;
    else
      return std::dynamic_pointer_cast<T>(it->second.tile);
  }
  bool hasTile(Vec3i cell) const { return cells_.count(cell) != 0; }
  /// Puts `tile` into `cell` (nullptr removes the cell's tile). The map keeps a
  /// reference to the tile, not a copy: clone it first to change it per cell.
  void setTile(Vec3i cell, std::shared_ptr<Tile> tile, TileFlags flags = {});
  void removeTile(Vec3i cell) { setTile(cell, nullptr); }
  /// Removes every tile (and every object the map created for its tiles).
  void clearAllTiles();
  /// Flips of the cell (all false for an empty cell).
  TileFlags getFlags(Vec3i cell) const;
  /// Changes the flips of an occupied cell; does nothing for an empty one.
  void setFlags(Vec3i cell, TileFlags flags);
  /// What the cell's tile reports for this cell (sprite, collider type, flips).
  TileData getTileData(Vec3i cell) const;
  /// The cell's contents, or nullptr for an empty cell. Valid until the map next changes
  /// (version()): for a renderer that indexes the cells once per change.
  const Cell* cellAt(Vec3i cell) const;
  /// What `contents` (from cellAt(cell)) reports for `cell`, as getTileData(cell) would.
  TileData tileData(Vec3i cell, const Cell& contents) const;
  /// Number of occupied cells.
  int tileCount() const { return static_cast<int>(cells_.size()); }

  /// Smallest box holding every occupied cell; empty (size 0) for an empty map.
  /// Shrinks when edge tiles are removed.
  CellBounds cellBounds() const;

  /// Cell under a world point (floor of the point in the map's local space).
  Vec3i worldToCell(Vec2 world) const;
  /// World position of the cell's lower-left corner.
  Vec2 cellToWorld(Vec3i cell) const;
  /// World position of the cell's centre (corner + (0.5, 0.5) in local units).
  Vec2 getCellCenterWorld(Vec3i cell) const;

  /// Occupied cells in scan order (x fastest, then y, then z). A copy: the map
  /// may be changed while walking it.
  std::vector<Vec3i> cells() const;
  /// Visits the occupied cells in scan order with their contents; changing the map
  /// from inside the visit is allowed (the walk uses the cells present when it began).
  void forEachTile(const std::function<void(Vec3i cell, const Cell& contents)>& visit) const;

  /// The object this map created for the cell's tile, or nullptr.
  GameObject* getInstantiatedObject(Vec3i cell) const;

  /// Bumped on every change of a tile or flags.
  std::uint64_t version() const { return version_; }
  /// Registers a listener; returns an id for removeChangeListener. Listeners belong
  /// to this component only (a clone starts with none).
  int addChangeListener(ChangeListener listener);
  void removeChangeListener(int id);

  void awake() override;
  void onDestroy() override;

 private:
  void changed(Vec3i cell);
  void placeInScene(Vec3i cell);
  void dropInstance(Vec3i cell);
  void extendBounds(Vec3i cell) const;

  std::unordered_map<Vec3i, Cell, Vec3iHash> cells_;
  std::uint64_t version_ = 0;
  mutable CellBounds bounds_{};
  mutable bool boundsDirty_ = false;
  mutable std::vector<Vec3i> order_;
  mutable bool orderDirty_ = false;
  Runtime<bool> live_;
  Runtime<std::unordered_map<Vec3i, ObjectRef, Vec3iHash>> instances_;
  Runtime<std::vector<std::pair<int, ChangeListener>>> listeners_;
  Runtime<int> nextListenerId_;
};

}  // namespace engine
