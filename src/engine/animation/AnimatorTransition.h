// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A way from one state (or from any state) to another, taken when every condition
// holds and, with an exit time, once the source state has played far enough.
#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

class AnimatorController;

class AnimatorTransition {
 public:
  /// Index of the source state; -1 for a transition from any state.
  int from = -1;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  /// With an exit time the transition waits until the source state's normalised time
  /// reaches `exitTime` (1 = one full pass), and then still needs its conditions.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Only for transitions from any state: whether it may restart the state it leads to.
  /// Off by default, so "any state -> Death when isDeath" does not restart Death every frame.
  bool canTransitionToSelf = false;

  // Builders; each checks the parameter against the controller and throws
  // std::invalid_argument for an unknown name or a test that does not fit its type.
  AnimatorTransition& whenTrue(const std::string& boolOrTrigger);
  AnimatorTransition& whenFalse(const std::string& boolParameter);
  AnimatorTransition& whenEquals(const std::string& intParameter, int value);
  AnimatorTransition& whenNotEqual(const std::string& intParameter, int value);
  AnimatorTransition& whenGreater(const std::string& intOrFloatParameter, float threshold);
  AnimatorTransition& whenLess(const std::string& intOrFloatParameter, float threshold);
  /// Same as whenTrue, for readability at trigger transitions.
  AnimatorTransition& onTrigger(const std::string& trigger) { return whenTrue(trigger); }
  AnimatorTransition& withExitTime(float normalizedExitTime = 1.0f);
  AnimatorTransition& allowTransitionToSelf(bool allow = true);

 private:
  friend class AnimatorController;
  AnimatorTransition& add(const std::string& parameter, AnimatorConditionMode mode, float threshold);
  const AnimatorController* owner_ = nullptr;
};

}  // namespace engine
