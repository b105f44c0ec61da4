#pragma once
// Draws the Tilemap on the same object: each cell's tile sprite, centred on the
// cell, with the cell's flips, among the sprites by sorting layer and order.
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class TilemapRenderer : public ComponentOf<TilemapRenderer> {
 public:
  SortingLayer sortingLayer = SortingLayer::Ground;
  int sortingOrder = 0;
  /// Multiplies every tile's colour.
  Color color = Color::white();
};

}  // namespace engine
