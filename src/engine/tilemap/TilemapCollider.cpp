// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/TilemapCollider.h"

#include <vector>

namespace engine {
namespace {
// Mirrors the solid cells of a Tilemap into the collider: rebuild() copies them all and registers
// follow(), which then updates one cell per change.
bool solid(const Tilemap& map, Vec3i cell) {
  return map.hasTile(cell) && map.getTileData(cell).colliderType == TileColliderType::Grid;
}
}  // namespace

void TilemapCollider::rebuild() {
  // Without this, a second rebuild() would leave the earlier listener registered as well.
  stopFollowing();
  Tilemap* map = tilemap();
  if (!map) {
    clearCells();
    return;
  }
  std::vector<Vec3i> cells;
  for (Vec3i cell : map->cells())
    if (solid(*map, cell)) cells.push_back(cell);
  setCells(cells);
  *followed_ = map;
  *listener_ = map->addChangeListener([this](Vec3i cell) { follow(cell); });
}

void TilemapCollider::follow(Vec3i cell) {
  Tilemap* map = followed_->get();
  if (!map) return;
  // The cell's new state decides, so replacing a solid tile with a non-solid one also removes the
  // cell.
  if (solid(*map, cell))
    addCell(cell);
  else
    removeCell(cell);
}

void TilemapCollider::stopFollowing() {
  if (Tilemap* map = followed_->get()) map->removeChangeListener(*listener_);
  *followed_ = ComponentRef<Tilemap>();
}

void TilemapCollider::awake() { rebuild(); }

void TilemapCollider::onDestroy() { stopFollowing(); }

}  // namespace engine
