// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BossTeleport.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Random.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"

namespace game {

// Finds a free cell for a teleport by repeated random draws, and ends the vanishing state by
// clearing the animator's flag. An empty result means that no draw hit a free cell, so the caller
// must check it.
std::optional<engine::Vec2> drawTeleportTarget(WayFinder& finder) {
  const engine::Vec2 lo = GameMap::active().min;
  const engine::Vec2 hi = GameMap::active().max;
  for (int attempt = 0; attempt < kTeleportDraws; ++attempt) {
    const engine::Vec2 target{std::trunc(engine::Random::range(lo.x, hi.x)),
                              std::trunc(engine::Random::range(lo.y, hi.y))};
    // The centre is tested but the corner is returned: a draw of 3.7 gives corner 3 and tests 3.5.
    if (!finder.IsCollisionOnPos(target + engine::Vec2{0.5f, 0.5f})) return target;
  }
  return std::nullopt;
}

std::shared_ptr<BossTeleportEnd> BossTeleportEnd::shared() {
  // One hook serves every caller, so it must hold no state of a single boss.
  static const auto hook = std::make_shared<BossTeleportEnd>();
  return hook;
}

void BossTeleportEnd::onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  if (state.normalizedTime < 1.0f) return;
  if (animator.hasParameter("isTeleporting") && animator.getBool("isTeleporting"))
    animator.setBool("isTeleporting", false);
}

}  // namespace game
