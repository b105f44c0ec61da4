#include "engine/tilemap/TilemapCollider.h"

#include "engine/core/GameObject.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

Tilemap* TilemapCollider::tilemap() const { return gameObject().getComponent<Tilemap>(); }

bool TilemapCollider::isSolid(Vec3i cell) const {
  auto* map = tilemap();
  return map && map->hasTile(cell) && map->getTileData(cell).colliderType == TileColliderType::Grid;
}

bool TilemapCollider::needsRebuild() const {
  auto* map = tilemap();
  if (!map) return *built_;
  return !*built_ || map->version() != *builtVersion_;
}

const std::vector<TilemapCollider::CellBox>& TilemapCollider::cellBoxes() const {
  auto* map = tilemap();
  if (!map) {
    boxes_->clear();
    *built_ = false;
    return *boxes_;
  }
  if (*built_ && map->version() == *builtVersion_) return *boxes_;
  boxes_->clear();
  for (const auto& cell : map->cells()) {
    if (map->getTileData(cell).colliderType != TileColliderType::Grid) continue;
    Vec2 corner{static_cast<float>(cell.x), static_cast<float>(cell.y)};
    boxes_->push_back({cell, corner, corner + Vec2{1.0f, 1.0f}});
  }
  *builtVersion_ = map->version();
  *built_ = true;
  return *boxes_;
}

}  // namespace engine
