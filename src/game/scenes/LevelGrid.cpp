// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/LevelGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "game/grid/PrefabTile.h"
#include "game/persistence/LayerNames.h"

namespace game::content {

// Both layers are asked for right after loading, so a map without one of them throws here, before
// any object has been put into a scene.
engine::TiledMap loadLevelMap(const std::filesystem::path& mapPath) {
  engine::TiledMapLoader::Options options;
  // The factory has to be in the options before load() runs, since the tiles are made while the
  // file is read.
  options.tileFactory = &PrefabTile::fromTiled;
  engine::TiledMap map = engine::TiledMapLoader::load(mapPath.string(), options);
  map.layer("Ground");
  map.layer("Walls");
  return map;
}

engine::GameObject& createLevelGrid(engine::Scene& scene, const engine::TiledMap& map,
                                    const std::string& name) {
  // The callback dresses one layer at a time. A layer with another name still gets a renderer on
  // the Ground sorting layer, but no order, tag or collider from here.
  engine::GameObject& grid = map.createGrid(
      scene, name, nullptr, [](engine::GameObject& layer, engine::Tilemap&, const engine::TiledLayer& l) {
        auto& renderer = layer.addComponent<engine::TilemapRenderer>();
        renderer.sortingLayer = engine::SortingLayer::Ground;
        if (l.name == "Ground") {
          layer.tag = "Ground";
          renderer.sortingOrder = 0;
        } else if (l.name == "Walls") {
          // This is the physics layer, looked up by name; the sorting layer above concerns drawing
          // only.
          layer.layer = layerIndex("Wall");
          renderer.sortingOrder = 1;
          layer.addComponent<engine::TilemapCollider>();
        }
      });
  grid.tag = "Grid";
  return grid;
}

}  // namespace game::content
