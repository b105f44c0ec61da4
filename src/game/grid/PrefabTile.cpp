// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/grid/PrefabTile.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/grid/EnemyIds.h"

namespace game {

// Turns the object tiles of a level into scene objects. The loader's factory wraps tiles that name
// a template, and CreatePrefab later picks that template, instantiates it at the cell centre and
// branches on its tag. Blocks receive hidden content; enemies and bosses receive their walls and
// an id from the counter shared through EnemyIds::active().
PrefabTile::PrefabTile(const engine::Tile& base) : engine::Tile(base) {}

engine::GameObject* PrefabTile::objectTemplate() const {
  // An explicitly set template wins; the one named by the base tile serves only when this
  // reference yields nothing.
  if (auto* prefab = m_prefab.get()) return prefab;
  return engine::Tile::objectTemplate();
}

bool PrefabTile::startUp(engine::Vec3i position, engine::Tilemap& tilemap, engine::GameObject* go) {
  tileMap = &tilemap;
  tilePosition = position;
  return engine::Tile::startUp(position, tilemap, go);
}

void PrefabTile::getTileData(engine::Vec3i, const engine::Tilemap&, engine::TileData& tileData) const {
  tileData.sprite = sprite;
  tileData.colliderType = colliderType;
  tileData.gameObject = nullptr;  // the builder creates the object, not the map
}

engine::GameObject* PrefabTile::CreatePrefab(engine::Vec2 position, engine::GameObject* parent,
                                             engine::GameObject* boost) {
  engine::GameObject* prefab = objectTemplate();
  if (!prefab) return nullptr;
  // The running scene is the fallback only when there is no parent, or the parent belongs to no
  // scene.
  engine::Scene& scene = parent && parent->scene() ? *parent->scene() : engine::SceneManager::activeScene();
  // Half a cell up and right of the corner: (3, 4) becomes (3.5, 4.5).
  const engine::Vec2 centre = position + engine::Vec2{0.5f, 0.5f};
  const float rotation = prefab->transform().rotation();

  if (prefab->tag == "Destructible Block") {
    engine::GameObject& block = scene.instantiate(*prefab, centre, rotation, parent);
    // The content goes in before the block's start, which decides on it.
    const bool battle = scene.name() == "Battle";
    // Holders of the other kind are skipped. A null boost is still passed on, which tells the
    // block it hides nothing.
    for (auto* holder : block.getComponents<TileBoostHolder>())
      if (holder->isBattleBlock() == battle) holder->setBoost(boost);
    createdPrefab = block;
    if (boost && boost->tag == "Finish") {
      // The portal is created later from this template by the block that hides it.
      engine::Tilemap* walls = parent ? parent->getComponent<engine::Tilemap>() : nullptr;
      for (auto* portal : boost->getComponents<TilePortal>()) portal->hideInBlock(walls);
    }
    return &block;
  }

  if (prefab->tag == "Enemy" || prefab->tag == "Boss") {
    engine::GameObject& enemy = scene.instantiate(*prefab, centre, rotation, parent);
    createdPrefab = enemy;
    // For enemies `boost` is no content but the object that carries the walls; without it setWalls
    // receives nullptr.
    engine::Tilemap* walls = boost ? boost->getComponent<engine::Tilemap>() : nullptr;
    for (auto* e : enemy.getComponents<TileEnemy>()) {
      e->setWalls(walls);
      e->setId(EnemyIds::active().next);
    }
    // Advanced once per object, after the loop, so all TileEnemy components of one enemy share an
    // id: with next at 7 they all get 7 and the following enemy gets 8.
    ++EnemyIds::active().next;
    return &enemy;
  }

  // Any other tag is created without a parent, and createdPrefab keeps its earlier value.
  return &scene.instantiate(*prefab, centre, rotation, nullptr);
}

std::shared_ptr<engine::Tile> PrefabTile::fromTiled(const engine::TiledTileDesc& desc,
                                                    std::shared_ptr<engine::Tile> base) {
  if (!base || base->templatePath.empty() || base->name == "noRespBlock") return base;
  return std::make_shared<PrefabTile>(*base);
}

}  // namespace game
