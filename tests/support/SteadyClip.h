// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clip of `seconds` of one steady level at 1000 samples a second: for tests that
// care how long a sound lasts, not how it sounds.
#include <cstddef>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace test_support {

inline std::shared_ptr<const engine::AudioClip> steadyClip(float seconds) {
  auto c = std::make_shared<engine::AudioClip>();
  c->sampleRate = 1000;
  c->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
  return c;
}

}  // namespace test_support
