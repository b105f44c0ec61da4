// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// World-space 2-D vector in world units (one grid cell = one unit).
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares components exactly, without a tolerance, so results of rounding arithmetic may differ
  // from the value expected.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float sqrLength() const { return x * x + y * y; }
  // A vector no longer than 1e-6 gives (0, 0), which avoids dividing by zero; callers cannot count
  // on a unit length.
  Vec2 normalized() const {
    float l = length();
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  // t is not clamped: from (0, 0) to (10, 0), 1.5 gives (15, 0).
  static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float l = d.length();
    // Returning the target itself prevents overshoot and ends exactly on it. From (0, 0) to (3, 4)
    // the distance is 5, so a step of 1 gives (0.6, 0.8) and a step of 5 or more gives (3, 4).
    if (l <= maxStep || l < 1e-6f) return to;
    return from + d * (maxStep / l);
  }
};

inline Vec2 operator*(float s, Vec2 v) { return v * s; }

/// Integer cell of a tile map; z is always 0 in play.
struct Vec3i {
  int x = 0;
  int y = 0;
  int z = 0;
  constexpr bool operator==(const Vec3i&) const = default;
  constexpr Vec3i operator+(Vec3i o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3i operator-(Vec3i o) const { return {x - o.x, y - o.y, z - o.z}; }
};

struct Vec3iHash {
  std::size_t operator()(const Vec3i& v) const noexcept {
    // Going through unsigned gives negative coordinates a defined wrapped value. Different cells
    // may still share a hash, so lookups also rely on operator==.
    return (static_cast<std::size_t>(static_cast<unsigned>(v.x)) * 73856093u) ^
           (static_cast<std::size_t>(static_cast<unsigned>(v.y)) * 19349663u) ^
           (static_cast<std::size_t>(static_cast<unsigned>(v.z)) * 83492791u);
  }
};

/// RGBA colour, components in [0, 1].
struct Color {
  // A default colour is opaque white, not transparent.
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
