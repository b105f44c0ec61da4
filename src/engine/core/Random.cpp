// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Random.h"

#include <cmath>
#include <limits>

namespace engine {

std::mt19937& Random::generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

void Random::seed(std::uint32_t value) { generator().seed(value); }

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(generator());
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // Draw on a 2^24 lattice so both ends are reachable, as callers expect of
  // "between a and b" (a probability of exactly 1 must always pass).
  constexpr std::uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
  float t = static_cast<float>(d(generator())) / static_cast<float>(kSteps);
  float v = min + (max - min) * t;
  return v > max ? max : v;
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
