// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>

#include "engine/core/Resources.h"

namespace engine {

// Turns a list of sprites and a frame rate into a timed clip: length() gives the duration of one
// pass, frameIndexAt() maps a time to a frame, and addEvent() places named events within that
// duration. Frames and rate should be final before events are added, since each event is checked
// against the length at that moment only.
AnimationClip::AnimationClip(std::string clipName, std::vector<std::shared_ptr<const Sprite>> clipFrames,
                             float rate, bool looping)
    : name(std::move(clipName)), frames(std::move(clipFrames)), frameRate(rate), loop(looping) {
  if (!(frameRate > 0.0f))
    throw std::invalid_argument("animation clip '" + name + "': frame rate must be > 0");
}

float AnimationClip::length() const {
  // Six frames at 12 per second last 0.5 s. The negated comparison also catches a NaN rate.
  if (frames.empty() || !(frameRate > 0.0f)) return 1.0f;
  return static_cast<float>(frames.size()) / frameRate;
}

std::shared_ptr<const Sprite> AnimationClip::frameAt(float seconds) const {
  if (frames.empty()) return nullptr;
  return frames[frameIndexAt(seconds)];
}

std::size_t AnimationClip::frameIndexAt(float seconds) const {
  const auto count = static_cast<long>(frames.size());
  const float rate = frameRate > 0.0f ? frameRate : 1.0f;
  // A little slack so that t = k / rate lands on frame k despite float rounding.
  long index = static_cast<long>(std::floor(std::max(seconds, 0.0f) * rate + 1e-4f));
  index = loop ? index % count : std::min(index, count - 1);
  return static_cast<std::size_t>(index);
}

AnimationClip& AnimationClip::addEvent(std::string eventName, float seconds) {
  if (eventName.empty()) throw std::invalid_argument("animation clip '" + name + "': event without a name");
  const float len = length();
  if (!(seconds >= 0.0f) || seconds > len + 1e-5f)
    throw std::invalid_argument("animation clip '" + name + "': event '" + eventName + "' at " +
                                std::to_string(seconds) + " s lies outside the clip (0.." +
                                std::to_string(len) + " s)");
  // A time within the small tolerance past the end is stored as exactly the length.
  AnimationEvent e{std::move(eventName), std::min(seconds, len)};
  // upper_bound puts an event after those with an equal time, so events at the same moment keep
  // the order in which they were added.
  auto at = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& other) { return t < other.time; });
  events.insert(at, std::move(e));
  return *this;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& path) {
  return Resources::loadAsset<AnimationClip>(path);
}

}  // namespace engine
