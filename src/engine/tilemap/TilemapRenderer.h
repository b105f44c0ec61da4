// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the Tilemap on the same object: each cell's tile sprite, centred on the
// cell, with the cell's flips, among the sprites by sorting layer and order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/render/Drawable.h"
#include "engine/tilemap/CellBounds.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

class TilemapRenderer : public ComponentOf<TilemapRenderer, Drawable> {
 public:
  SortingLayer sortingLayer = SortingLayer::Ground;
  int sortingOrder = 0;
  /// Multiplies every tile's colour.
  Color color = Color::white();

  SortingLayer drawLayer() const override { return sortingLayer; }
  int drawOrder() const override { return sortingOrder; }
  /// Only the cells in the camera's view are looked at (a turned map is drawn whole).
  void draw(DrawContext& context) override;
  /// The map's version stands for its cells, as it does for the draws kept between frames.
  bool addDrawKey(DrawKey& key) override;

 private:
  /// The map's occupied cells in a box, indexed once per change of the map, so a frame
  /// finds each cell in view without a hash look-up.
  struct CellIndex {
    const Tilemap* map = nullptr;
    std::uint64_t version = 0;
    CellBounds bounds{};
    std::vector<const Tilemap::Cell*> cells;
    const Tilemap::Cell* at(int x, int y, int z) const;
  };
  const CellIndex& indexOf(const Tilemap& map);
  Runtime<CellIndex> index_;
  /// This frame's draws, kept between frames so they cost no allocation, and drawn again
  /// as they are while the map, its place, its colour and the view stay as they were.
  Runtime<std::vector<SpriteDraw>> draws_;
  struct Drawn {
    bool valid = false;
    const Tilemap* map = nullptr;
    std::uint64_t mapVersion = 0;
    std::uint64_t placed = 0;
    Color color;
    WorldView view;
    /// The tiles' sprites the draws point at, held while they are kept.
    std::vector<std::shared_ptr<const Sprite>> sprites;
  };
  Runtime<Drawn> drawn_;
};

}  // namespace engine
