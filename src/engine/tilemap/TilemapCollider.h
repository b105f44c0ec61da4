// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physics shape of the Tilemap on the same object: a TileCollider whose cells
// are the map's cells holding a tile that reports TileColliderType::Grid. It reads
// the whole map when it enters its scene and then follows every change of a cell,
// so breaking one block leaves the contacts of the other cells alone. The object's
// layer is the collider's layer.
#include "engine/core/Runtime.h"
#include "engine/physics/TileCollider.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

class TilemapCollider : public ComponentOf<TilemapCollider, TileCollider> {
 public:
  /// The map this collider follows (same object), or nullptr.
  Tilemap* tilemap() const { return gameObject().getComponent<Tilemap>(); }
  /// Reads every cell of the map again (called on entering the scene; call it after
  /// adding the Tilemap later than the collider).
  void rebuild();

  void awake() override;
  void onDestroy() override;

 private:
  void follow(Vec3i cell);
  void stopFollowing();

  Runtime<ComponentRef<Tilemap>> followed_;
  Runtime<int> listener_;
};

}  // namespace engine
