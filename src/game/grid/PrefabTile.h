// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An object tile of a level's walls tile map: it stands for a scene object (a
// breakable block, an enemy, a boss, the portal) to be created in its cell by the
// level builder. The tile map itself never creates the object (the tile reports
// no object in its tile data); `CreatePrefab` does, when the builder says so.
//
// Levels name the template in the tile's Tiled property "template"; `fromTiled`
// is the TiledMapLoader factory that makes such tiles PrefabTiles. Spawn markers
// ("noRespBlock") stay plain tiles even when they name a template: they mark a
// start cell and are never scattered or created.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/Tilemap.h"

namespace game {

/// Implemented by block components that keep the hidden content a tile gives them
/// (the campaign block and the battle block).
class TileBoostHolder {
 public:
  virtual ~TileBoostHolder() = default;
  /// `boost`: the template of the hidden power-up or portal, or nullptr for none.
  virtual void setBoost(engine::GameObject* boost) = 0;
  /// The battle block answers true: it takes the content in the scene "Battle", the
  /// campaign block everywhere else.
  virtual bool isBattleBlock() const { return false; }
};

/// Implemented by the portal component: told, on the portal template, that the
/// portal is being hidden in a block of the level whose walls tile map is `walls`.
class TilePortal {
 public:
  virtual ~TilePortal() = default;
  virtual void hideInBlock(engine::Tilemap* walls) = 0;
};

/// Implemented by enemy and boss components created from a tile.
class TileEnemy {
 public:
  virtual ~TileEnemy() = default;
  virtual void setWalls(engine::Tilemap* walls) = 0;
  virtual void setId(std::int32_t id) = 0;
  /// The level's ground tile map (teleporting kinds draw their targets on it).
  virtual void setGround(engine::Tilemap* ground) { (void)ground; }
};

class PrefabTile : public engine::Tile {
 public:
  PrefabTile() = default;
  /// A PrefabTile with the plain tile's name, picture, collider and properties.
  explicit PrefabTile(const engine::Tile& base);

  /// The template the tile stands for. When unset, the template named by
  /// `templatePath` is used.
  engine::ObjectRef m_prefab;
  /// Given by StartUp (a tile shared by many cells keeps the last one: start up a copy).
  engine::ComponentRef<engine::Tilemap> tileMap;
  engine::Vec3i tilePosition{};
  /// The scene object most recently created from this tile.
  engine::ObjectRef createdPrefab;
  // The picture is `sprite` and the collider kind reported to the map (the
  // default collider type) is `colliderType`, both of engine::Tile.

  std::shared_ptr<engine::Tile> clone() const override { return std::make_shared<PrefabTile>(*this); }
  engine::GameObject* objectTemplate() const override;

  /// Remembers `tilemap` and `position`, then does the plain tile's start-up.
  bool StartUp(engine::Vec3i position, engine::Tilemap& tilemap, engine::GameObject* go) {
    return startUp(position, tilemap, go);
  }
  bool startUp(engine::Vec3i position, engine::Tilemap& tilemap, engine::GameObject* go) override;
  /// Sprite, collider kind and the cell's flips; never an object for the map to create.
  void GetTileData(engine::Vec3i position, const engine::Tilemap& tilemap, engine::TileData& tileData) const {
    getTileData(position, tilemap, tileData);
  }
  void getTileData(engine::Vec3i position, const engine::Tilemap& tilemap,
                   engine::TileData& tileData) const override;

  /// Creates the object this tile stands for in the cell whose lower-left world
  /// corner is `position`, at the cell centre (see the .cpp for each template tag).
  /// `parent` receives blocks and enemies; `boost` is a block's hidden content, or
  /// for enemies the object whose Tilemap becomes their walls. Returns the created
  /// object, or nullptr when the tile has no template.
  engine::GameObject* CreatePrefab(engine::Vec2 position, engine::GameObject* parent,
                                   engine::GameObject* boost);

  /// TiledMapLoader factory: tiles naming a template become PrefabTiles, except
  /// spawn markers; every other tile stays as loaded.
  static std::shared_ptr<engine::Tile> fromTiled(const engine::TiledTileDesc& desc,
                                                 std::shared_ptr<engine::Tile> base);
};

}  // namespace game
