// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tile asset: what one tile-map cell shows and how it collides. One Tile is
// shared by every cell that holds it (as the cells of a Tiled layer share a gid),
// so per-cell state lives in the Tilemap, not here.
//
// An object tile stands for a scene object: it names the template (by resource
// path) of the object to create in its cell. Whether the Tilemap creates that
// object itself when the tile is placed is the tile's choice (`instantiateOnPlace`);
// game tiles that create their objects explicitly leave it off.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class Tilemap;

/// What a tile reports to a tile-map collider.
enum class TileColliderType { None, Grid };

/// Per-cell flips, with Tiled's meaning on the tile's picture: the anti-diagonal
/// flip (swap of the picture's x and y axes) applies first, then horizontal, then vertical.
struct TileFlags {
  bool flipX = false;
  bool flipY = false;
  bool diagonal = false;
  /// Hexagonal maps' 120-degree rotation bit; kept for completeness, square maps never set it.
  bool hexRotate = false;
  constexpr bool any() const { return flipX || flipY || diagonal || hexRotate; }
  constexpr bool operator==(const TileFlags&) const = default;
};

/// What a tile tells the map about one cell it occupies.
struct TileData {
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  TileColliderType colliderType = TileColliderType::None;
  TileFlags flags;
  /// Template the tile map instantiates at the cell centre when the tile is placed
  /// in a live scene; nullptr for tiles that create nothing by themselves.
  const GameObject* gameObject = nullptr;
};

class Tile {
 public:
  Tile() = default;
  explicit Tile(std::string tileName) : name(std::move(tileName)) {}
  Tile(const Tile&) = default;
  Tile& operator=(const Tile&) = default;
  virtual ~Tile() = default;

  std::string name;
  /// May be null (headless runs, tiles that are only markers).
  std::shared_ptr<const Sprite> sprite;
  TileColliderType colliderType = TileColliderType::None;
  /// Resource path of the template this tile stands for; empty for plain tiles.
  std::string templatePath;
  /// When set, placing the tile in a live scene's tile map creates its template
  /// at the cell centre as a child of the tile map's object.
  bool instantiateOnPlace = false;
  /// Custom properties as written in the level file, values as text
  /// (booleans "true"/"false", numbers in decimal).
  std::map<std::string, std::string> properties;

  /// Independent copy (same concrete type). Copies are what callers change per cell.
  virtual std::shared_ptr<Tile> clone() const { return std::make_shared<Tile>(*this); }

  /// The template named by `templatePath` (looked up in Resources at each call, so a
  /// template registered after the map was loaded is found), or nullptr.
  virtual GameObject* objectTemplate() const;
  bool isObjectTile() const { return objectTemplate() != nullptr; }

  /// A custom property, or `fallback` when the tile has none by that name.
  std::string property(const std::string& key, const std::string& fallback = {}) const;

  /// Fills `data` for `cell` of `map`. The default reports sprite, collider type
  /// and (if instantiateOnPlace) the template; the cell's flips are already in `data`.
  virtual void getTileData(Vec3i cell, const Tilemap& map, TileData& data) const;

  /// Called by a live tile map when the tile is placed in `cell` (and for every
  /// tile already present when the map enters its scene). `instance` is the object
  /// the map created for the cell, or nullptr. Returns true on success.
  virtual bool startUp(Vec3i cell, Tilemap& map, GameObject* instance) { return true; }
};

}  // namespace engine
