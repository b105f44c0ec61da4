// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One test of a transition against the animator's parameter values.
#include <string>

#include "engine/animation/AnimatorParameter.h"

namespace engine {

enum class AnimatorConditionMode {
  /// Bool equals true, or trigger set.
  If,
  /// Bool equals false.
  IfNot,
  /// Int equals the threshold.
  Equals,
  /// Int differs from the threshold.
  NotEqual,
  /// Int or float strictly greater than the threshold.
  Greater,
  /// Int or float strictly less than the threshold.
  Less,
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  /// Equals/NotEqual compare an int with the threshold rounded to the nearest int;
  /// Greater/Less compare the value itself (so `> 0.5` on an int means `>= 1`).
  float threshold = 0.0f;
  /// Index of `parameter` in the controller whose builder made this condition, so the
  /// animator tests it without a lookup by name; -1 for a condition made by hand.
  int parameterSlot = -1;

  /// True when a parameter of `type` holding `value` passes this condition.
  bool holds(AnimatorParameterType type, const AnimatorParameterValue& value) const;
  /// Whether this mode can test a parameter of `type` (Equals on a float cannot).
  static bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type);
};

}  // namespace engine
