// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an animator is playing right now, as passed to state hooks.
#include <string>
#include <string_view>

namespace engine {

struct AnimationClip;

struct AnimatorStateInfo {
  std::string name;
  /// Index of the state in its controller.
  int index = -1;
  /// Passes played: 0 at the start, 1 at the end of the first pass. A once clip stays at
  /// exactly 1 when it has finished; a looping clip goes on (2.5 = middle of the third pass).
  float normalizedTime = 0.0f;
  /// Seconds of one pass of the clip being played (override included), before speed.
  float length = 1.0f;
  /// Effective playback speed: state speed times animator speed.
  float speed = 1.0f;
  bool loop = false;
  /// The clip being played (after overrides), or nullptr for a state without one.
  const AnimationClip* clip = nullptr;

  bool isName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace engine
