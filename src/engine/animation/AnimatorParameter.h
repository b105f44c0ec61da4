// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named input of an animator controller and its value on one animator.
#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

/// Name of a parameter type for messages ("bool", "int", "float", "trigger").
const char* toString(AnimatorParameterType type);

/// The value of one parameter; only the member of its type is meaningful.
/// A trigger is a bool that the transition it fires clears again.
struct AnimatorParameterValue {
  bool b = false;
  int i = 0;
  float f = 0.0f;
};

/// A parameter declared on a controller, with the value every animator starts with.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  AnimatorParameterValue defaultValue;
};

}  // namespace engine
