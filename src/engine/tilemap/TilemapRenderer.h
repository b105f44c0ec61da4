#pragma once
// Draws the Tilemap on the same object: each cell's tile sprite, centred on the
// cell, with the cell's flips, among the sprites by sorting layer and order.
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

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
};

}  // namespace engine
