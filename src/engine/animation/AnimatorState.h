// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One state of a controller: the clip it plays, its speed and its hooks.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateHook.h"

namespace engine {

struct AnimatorState {
  std::string name;
  /// May be null: the state then shows nothing new and lasts one second per pass.
  std::shared_ptr<const AnimationClip> clip;
  /// Multiplies the animator's speed; >= 0.
  float speed = 1.0f;
  std::vector<std::shared_ptr<StateHook>> hooks;

  /// Attaches a hook; the state shares it with every animator of the controller.
  AnimatorState& addHook(std::shared_ptr<StateHook> hook) {
    if (!hook) throw std::invalid_argument("animator state '" + name + "': null hook");
    hooks.push_back(std::move(hook));
    return *this;
  }
};

}  // namespace engine
