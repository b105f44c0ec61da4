// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Turns the transform and the sprite's pixel size into one world-space draw, or only a culled
// count when its box misses the view. The sprite is dereferenced unchecked, so wantsDraw() must
// hold first.
void SpriteRenderer::draw(DrawContext& context) {
  const WorldView& view = *context.view;
  auto& o = gameObject();
  const Sprite& s = *sprite;
  Vec2 scale = o.transform().worldScale();
  Vec2 size{s.w / s.pixelsPerUnit * std::fabs(scale.x) * drawScale.x,
            s.h / s.pixelsPerUnit * std::fabs(scale.y) * drawScale.y};
  Vec2 pos = o.transform().position() + offset;
  float reach = std::max(size.x, size.y);
  if (!view.overlaps(pos - Vec2{reach, reach}, pos + Vec2{reach, reach})) {
    ++context.stats.culled;
    return;
  }
  // The size above drops the scale's sign, so mirroring is carried here; flipX with a scale.x of
  // -1 cancels out to unflipped.
  bool fx = flipX != (scale.x < 0);
  bool fy = flipY != (scale.y < 0);
  drawWorldSprite(context, s, pos, size, o.transform().rotation(), fx, fy, 0.0f, color, silhouette);
  ++context.stats.sprites;
}

// Mirrors the inputs draw() takes from this component and its transform; a new field that changes
// the drawn result needs adding here too.
bool SpriteRenderer::addDrawKey(DrawKey& key) {
  const Transform& t = gameObject().transform();
  key.addSprite(sprite.get());
  key.add(t.worldScale());
  key.add(t.position());
  key.add(t.rotation());
  key.add(drawScale);
  key.add(offset);
  key.add(flipX);
  key.add(flipY);
  key.add(color);
  key.add(silhouette);
  return true;
}

}  // namespace engine
