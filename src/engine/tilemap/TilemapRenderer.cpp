// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/TilemapRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool sameView(const WorldView& a, const WorldView& b) {
  return a.centre == b.centre && a.scale == b.scale && a.viewport.x == b.viewport.x &&
         a.viewport.y == b.viewport.y && a.viewport.w == b.viewport.w && a.viewport.h == b.viewport.h &&
         a.lo == b.lo && a.hi == b.hi;
}
}  // namespace

const Tilemap::Cell* TilemapRenderer::CellIndex::at(int x, int y, int z) const {
  const int sx = bounds.size.x, sy = bounds.size.y;
  // With bounds starting at 0 and layers of 4 by 3 cells, cell (1, 2, 0) is at (0 * 3 + 2) * 4 + 1
  // = 9. The caller must stay inside the bounds, as nothing is checked here.
  const auto i =
      static_cast<std::size_t>(((z - bounds.zMin()) * sy + (y - bounds.yMin())) * sx + (x - bounds.xMin()));
  return cells[i];
}

const TilemapRenderer::CellIndex& TilemapRenderer::indexOf(const Tilemap& map) {
  CellIndex& index = *index_;
  if (index.map == &map && index.version == map.version() && !index.cells.empty()) return index;
  index.map = &map;
  index.version = map.version();
  index.bounds = map.cellBounds();
  const CellBounds& b = index.bounds;
  index.cells.assign(static_cast<std::size_t>(b.size.x) * b.size.y * b.size.z, nullptr);
  for (int z = b.zMin(); z < b.zMax(); ++z)
    for (int y = b.yMin(); y < b.yMax(); ++y)
      for (int x = b.xMin(); x < b.xMax(); ++x)
        index.cells[static_cast<std::size_t>(((z - b.zMin()) * b.size.y + (y - b.yMin())) * b.size.x +
                                             (x - b.xMin()))] = map.cellAt({x, y, z});
  return index;
}

bool TilemapRenderer::addDrawKey(DrawKey& key) {
  auto* map = gameObject().getComponent<Tilemap>();
  key.add(map);
  if (map) key.add(map->version());
  key.add(gameObject().transform().version());
  key.add(color);
  return true;
}

void TilemapRenderer::draw(DrawContext& context) {
  const WorldView& view = *context.view;
  auto& o = gameObject();
  auto* map = o.getComponent<Tilemap>();
  if (!map) return;
  // The map, its place and the view as in the last frame: the same draws again (the
  // map's version follows every change of its cells, as for its colliders).
  Drawn& drawn = *drawn_;
  const std::uint64_t placed = o.transform().version();
  if (drawn.valid && drawn.map == map && drawn.mapVersion == map->version() && drawn.placed == placed &&
      drawn.color == color && sameView(drawn.view, view)) {
    context.stats.tiles += static_cast<int>(draws_->size());
    context.backend.drawSprites(*draws_);
    return;
  }
  drawn.valid = false;
  CellBounds bounds = map->cellBounds();
  if (bounds.empty()) return;
  Vec2 scale = o.transform().worldScale();
  float rotation = o.transform().rotation();
  int x0 = bounds.xMin(), x1 = bounds.xMax(), y0 = bounds.yMin(), y1 = bounds.yMax();
  if (rotation == 0.0f) {
    Vec3i a = map->worldToCell(view.lo - Vec2{1, 1});
    Vec3i b = map->worldToCell(view.hi + Vec2{1, 1});
    x0 = std::max(x0, std::min(a.x, b.x));
    x1 = std::min(x1, std::max(a.x, b.x) + 1);
    y0 = std::max(y0, std::min(a.y, b.y));
    y1 = std::min(y1, std::max(a.y, b.y) + 1);
  }
  const CellIndex& index = indexOf(*map);
  std::vector<SpriteDraw>& layer = *draws_;
  layer.clear();
  drawn.sprites.clear();
  for (int z = bounds.zMin(); z < bounds.zMax(); ++z)
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Tilemap::Cell* contents = index.at(x, y, z);
        if (!contents) continue;
        Vec3i cell{x, y, z};
        TileData data = map->tileData(cell, *contents);
        if (!data.sprite || !data.sprite->image) continue;
        const Sprite& s = *data.sprite;
        Vec2 size{s.w / s.pixelsPerUnit * std::fabs(scale.x), s.h / s.pixelsPerUnit * std::fabs(scale.y)};
        Vec2 pos = map->getCellCenterWorld(cell);
        // Tiled's diagonal flip (swap of the picture's axes) is the picture mirrored
        // vertically, then turned a quarter clockwise; the flips applied after it
        // trade places when moved before the turn. The turn also swaps the footprint.
        bool fx = data.flags.flipX, fy = data.flags.flipY;
        float extra = 0.0f;
        if (data.flags.diagonal) {
          extra = 90.0f;
          bool turnedFlipX = fy;
          bool turnedFlipY = !fx;
          fx = turnedFlipX;
          fy = turnedFlipY;
        }
        if (scale.x < 0) fx = !fx;
        if (scale.y < 0) fy = !fy;
        layer.push_back(
            worldSpriteDraw(view, s, pos, size, rotation, fx, fy, extra, multiply(data.color, color), false));
        drawn.sprites.push_back(std::move(data.sprite));  // the kept draws point at it
        ++context.stats.tiles;
      }
  drawn = {true, map, map->version(), placed, color, view, std::move(drawn.sprites)};
  // One layer, one hand-over: the backend may draw it as a single call.
  context.backend.drawSprites(layer);
}

}  // namespace engine
