#pragma once
// Solid cells of the Tilemap on the same object: one unit box per cell whose tile
// reports TileColliderType::Grid. The physics adapter reads the boxes (in the map's
// local space, cell corner to corner + 1) and rebuilds its fixtures when
// `mapVersion()` moves; the object's layer is the colliders' layer.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"

namespace engine {

class Tilemap;

class TilemapCollider : public ComponentOf<TilemapCollider> {
 public:
  struct CellBox {
    Vec3i cell;
    /// Local-space box: lower-left corner and upper-right corner.
    Vec2 min;
    Vec2 max;
  };

  /// A trigger tile map reports overlaps instead of blocking.
  bool isTrigger = false;

  /// The map this collider follows (same object), or nullptr.
  Tilemap* tilemap() const;
  /// Boxes of the current solid tiles in scan order; rebuilt when the map changed
  /// since the last call. The reference stays valid until the next call.
  const std::vector<CellBox>& cellBoxes() const;
  /// The map version the last cellBoxes() answer was built from (0 before any).
  std::uint64_t mapVersion() const { return builtVersion_.get(); }
  /// True when the map changed after the last cellBoxes() call.
  bool needsRebuild() const;
  /// Whether `cell` holds a solid tile now.
  bool isSolid(Vec3i cell) const;

 private:
  mutable Runtime<std::vector<CellBox>> boxes_;
  mutable Runtime<std::uint64_t> builtVersion_;
  mutable Runtime<bool> built_;
};

}  // namespace engine
