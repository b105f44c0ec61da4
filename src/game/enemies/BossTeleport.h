// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teleporting bosses (WrapMan, BlackDetonaut) share: the draw of a target cell
// between the level builder's first and last tile, and the end of the vanishing animation.
#include <memory>
#include <optional>

#include "engine/animation/StateHook.h"
#include "engine/core/Vec2.h"

namespace game {

class WayFinder;

/// Draws before a teleport is given up: a level with no free cell must not hang the game.
inline constexpr int kTeleportDraws = 256;

/// The corner of a random cell for a teleport: x and y the integer parts of uniform values
/// between the level's bounds (GameMap::min and GameMap::max), drawn again until the cell's centre
/// is free for `finder`. Empty when kTeleportDraws draws found no free cell.
std::optional<engine::Vec2> drawTeleportTarget(WayFinder& finder);

/// Hook of a boss's vanishing state: once the state has played through, the animation flag
/// "isTeleporting" is cleared, which lets the boss show up at its target. It does for every
/// tag what the end-of-animation hook does for objects tagged "Boss", so that a minor
/// variant (tagged "Enemy") is not taken for a dead creature and removed.
class BossTeleportEnd : public engine::StateHook {
 public:
  static std::shared_ptr<BossTeleportEnd> shared();
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
