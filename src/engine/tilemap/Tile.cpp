// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/Tile.h"

#include "engine/core/Resources.h"

namespace engine {

GameObject* Tile::objectTemplate() const {
  if (templatePath.empty()) return nullptr;
  return Resources::load(templatePath);
}

std::string Tile::property(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  return it == properties.end() ? fallback : it->second;
}

// Colour and flags stay as the caller set them. The template is overwritten even when there is
// none, so a reused TileData carries no object over from an earlier cell.
void Tile::getTileData(Vec3i, const Tilemap&, TileData& data) const {
  data.sprite = sprite;
  data.colliderType = colliderType;
  data.gameObject = instantiateOnPlace ? objectTemplate() : nullptr;
}

}  // namespace engine
