// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one shared pseudo-random generator. Every draw in the game goes through
// it so that a seed (tests, --seed) reproduces a whole run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  /// Restarts the sequence; the same seed gives the same draws.
  static void seed(std::uint32_t value);
  /// Uniform integer in [min, max); returns min when max <= min.
  static int range(int min, int max);
  /// Uniform real in [min, max], both bounds included.
  static float range(float min, float max);
  /// Uniform real in [0, 1], both bounds included.
  static float value();
  static std::mt19937& generator();
};

}  // namespace engine
