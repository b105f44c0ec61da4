// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Implemented by components that want the animation events of their object's animators,
// e.g. `class Door : public engine::ComponentOf<Door>, public engine::AnimationEventReceiver`.
#include <string>

namespace engine {

class Animator;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  /// Called from Animator::update() when the clip passes the event's time, once per pass.
  virtual void onAnimationEvent(const std::string& eventName, Animator& animator) = 0;
};

}  // namespace engine
