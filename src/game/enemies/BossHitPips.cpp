// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BossHitPips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BaseBoss.h"

namespace game {

// Draws a boss's remaining hits as a centred row of squares above its picture. Each draw reads
// hitsLeft afresh from the BaseBoss on the same object, and total_ remembers the highest value
// seen. wantsDraw turns the row off once the boss is dead or has no hits left.
const BaseBoss* BossHitPips::boss() const { return gameObject().getComponent<BaseBoss>(); }

bool BossHitPips::wantsDraw() const {
  const BaseBoss* b = boss();
  return enabled() && b && !b->isDead() && b->hitsLeft() > 0;
}

void BossHitPips::draw(engine::DrawContext& context) {
  const BaseBoss* b = boss();
  if (!b || !context.view) return;
  const int left = b->hitsLeft();
  // The row never shrinks: after going from 3 hits to 2 it still has three pips, the last one
  // dark.
  total_ = std::max(total_, left);
  // Over the picture's top edge, centred on the boss.
  float height = 1.0f;
  if (const auto* r = gameObject().getComponent<engine::SpriteRenderer>(); r && r->sprite)
    height = r->sprite->h / r->sprite->pixelsPerUnit * std::fabs(gameObject().transform().worldScale().y);
  const engine::Vec2 at = gameObject().transform().position();
  // There is one gap fewer than pips, so three take 3 * 0.27 - 0.07 = 0.74 units.
  const float width = static_cast<float>(total_) * (kPip + kGap) - kGap;
  const engine::WorldView& view = *context.view;
  for (int k = 0; k < total_; ++k) {
    const float x = at.x - width / 2.0f + static_cast<float>(k) * (kPip + kGap);
    const float y = at.y + height / 2.0f + 0.15f;
    const engine::Vec2 a = view.toWindow({x, y + kPip}), c = view.toWindow({x + kPip, y});
    const engine::PixelRect pip = engine::snapToPixels(a.x, a.y, c.x, c.y);
    // An ink rim, then the pip: bright while the hit is still to come, dark once taken.
    const float rim = std::max(1.0f, std::round(view.scale * 0.03f));
    // The rim is filled first as a larger rectangle, and the pip then covers its middle.
    context.backend.fillRect({pip.x - rim, pip.y - rim, pip.w + 2 * rim, pip.h + 2 * rim},
                             {0.11f, 0.08f, 0.15f, 1.0f});
    const bool standing = k < left;
    context.backend.fillRect(
        pip, standing ? engine::Color{1.0f, 0.32f, 0.25f, 1.0f} : engine::Color{0.30f, 0.24f, 0.28f, 1.0f});
  }
}

}  // namespace game
