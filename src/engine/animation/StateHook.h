// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code attached to an animator state. Hooks belong to the shared controller, so one
// hook object serves every animator playing that controller: keep per-object data
// on the object's components, not in the hook.
//
// All calls happen inside Animator::update() on the main thread:
//   onStateEnter  - in the update that enters the state (after play(), the next update);
//   onStateUpdate - in every update while the state plays, its own first update included,
//                   after the time has advanced, so normalizedTime can be tested for >= 1;
//   onStateExit   - in the update that leaves the state.
// A hook may set parameters, call play(), or destroy the object (the destroy takes
// effect at the end of the frame); the animator stops working on the old state then.
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateHook {
 public:
  virtual ~StateHook() = default;
  virtual void onStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void onStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void onStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

}  // namespace engine
