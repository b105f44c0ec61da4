// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sprite animation: frames shown at a fixed rate, once or looping, with named
// events at clip times. Clips are shared assets (Resources::registerAsset<AnimationClip>)
// and never change while animators play them; a skin swaps whole clips instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

/// A named moment of a clip. The animator calls it once per pass over `time`.
struct AnimationEvent {
  std::string name;
  /// Seconds from the start of the clip, in [0, length()].
  float time = 0.0f;
};

struct AnimationClip {
  std::string name;
  std::vector<std::shared_ptr<const Sprite>> frames;
  /// Frames per second; must be > 0.
  float frameRate = 12.0f;
  /// A looping clip starts over after its last frame; a once clip holds its last frame.
  bool loop = true;
  /// Kept sorted by time (see addEvent).
  std::vector<AnimationEvent> events;

  AnimationClip() = default;
  AnimationClip(std::string clipName, std::vector<std::shared_ptr<const Sprite>> clipFrames, float rate,
                bool looping);

  /// Seconds of one pass: frames / frameRate. A clip without frames lasts one second,
  /// so states without pictures still have a time base for exit times and hooks.
  float length() const;
  /// The frame shown `seconds` after the start of a pass (loops wrap, once clips hold the
  /// last frame); nullptr for a clip without frames.
  std::shared_ptr<const Sprite> frameAt(float seconds) const;
  /// Index into `frames` of frameAt(seconds); the clip must have frames.
  std::size_t frameIndexAt(float seconds) const;
  /// Adds an event, keeping them ordered. Throws std::invalid_argument for a time outside
  /// [0, length()] or an empty name, so a mistyped event shows at start-up, not mid-game.
  AnimationClip& addEvent(std::string eventName, float seconds);

  /// The clip stored in Resources at `path`, whether it was registered as
  /// AnimationClip or const AnimationClip; nullptr when there is none.
  static std::shared_ptr<const AnimationClip> load(const std::string& path);
};

}  // namespace engine
