// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end-of-animation hook: attached to animation states (blocks breaking, heroes dying or
// passing the portal, enemies dying, explosions ending, power-ups burning away). While such
// a state plays it releases a breaking block's hidden content; once the state has played
// through it resets a one-shot flag or removes the animated object, showing a killed
// enemy's score pop-up on the way. Objects that die never remove themselves: this does.
//
// Template builders attach one shared instance (AnimationEnd::shared()) to the states that
// end an object's life.
#include <memory>

#include "engine/animation/StateHook.h"

namespace game {

class AnimationEnd : public engine::StateHook {
 public:
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  /// The one hook every controller shares (it keeps no per-object data).
  static std::shared_ptr<AnimationEnd> shared();
};

}  // namespace game
