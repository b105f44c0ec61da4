// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/animation/AnimatorParameter.h"

#include <cmath>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// Names parameter types for messages and decides single animator conditions. modeFits says which
// tests a parameter type accepts, and holds evaluates one test against an animator's value. holds
// picks the member to read from the mode and does not check the pairing itself, so its answer has
// meaning only for pairs that modeFits accepts.
const char* toString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

bool AnimatorCondition::modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  }
  return false;
}

bool AnimatorCondition::holds(AnimatorParameterType type, const AnimatorParameterValue& value) const {
  // Rounds to the nearest whole number, halves away from zero, so a threshold of 2.9999 still
  // equals the int 3 and 2.5 also counts as 3.
  const int whole = static_cast<int>(std::lround(threshold));
  switch (mode) {
    case AnimatorConditionMode::If:
      return value.b;
    case AnimatorConditionMode::IfNot:
      return !value.b;
    case AnimatorConditionMode::Equals:
      return value.i == whole;
    case AnimatorConditionMode::NotEqual:
      return value.i != whole;
    case AnimatorConditionMode::Greater:
      // The int is widened instead of the threshold being rounded: 3 passes against 2.5 but not
      // against 3, as the test is strict.
      return (type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f) > threshold;
    case AnimatorConditionMode::Less:
      return (type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f) < threshold;
  }
  return false;
}

}  // namespace engine
