#pragma once
// A sound held in memory: mono signed 16-bit samples. Clips are synthesised
// by the game, so there are no sound files to ship.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
  /// Seconds of sound.
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
