// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight power-up kinds. The numbers are part of the wire format: a kind travels as
// its value + 2 (the MAP and POWER_UP_SYNC codes), and the power-up templates are
// registered under "Boost Prefabs\<value + 2>".
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class PowerUpKind : std::int32_t {
  Speed = 0,
  Fire = 1,
  Life = 2,
  BlockPass = 3,
  Bomb = 4,
  BombPass = 5,
  BombControl = 6,
  ExplosionPass = 7,
};

inline constexpr int kPowerUpKindCount = 8;

/// Member names, which are also the folder names of the power-ups' clips ("Boost/<name>").
inline constexpr std::array<std::string_view, kPowerUpKindCount> kPowerUpKindNames{
    "Speed", "Fire", "Life", "BlockPass", "Bomb", "BombPass", "BombControl", "ExplosionPass"};

/// What the side pop-up says when a hero takes a power-up, in kind order.
inline constexpr std::array<std::string_view, kPowerUpKindCount> kPowerUpNames{
    "Skate", "Fire", "1-Up", "Soft Block Pass", "Bomb-Up", "Soft Bomb Pass", "Remote Control", "Vest"};

constexpr bool isPowerUpKind(std::int32_t value) { return value >= 0 && value < kPowerUpKindCount; }

constexpr std::string_view powerUpKindName(PowerUpKind kind) {
  const auto i = static_cast<std::int32_t>(kind);
  return isPowerUpKind(i) ? kPowerUpKindNames[static_cast<std::size_t>(i)] : std::string_view{};
}

constexpr std::string_view powerUpName(PowerUpKind kind) {
  const auto i = static_cast<std::int32_t>(kind);
  return isPowerUpKind(i) ? kPowerUpNames[static_cast<std::size_t>(i)] : std::string_view{};
}

/// The MAP / POWER_UP_SYNC code of a kind.
constexpr std::int32_t powerUpCode(PowerUpKind kind) { return static_cast<std::int32_t>(kind) + 2; }

/// The kind a MAP / POWER_UP_SYNC code stands for; nothing for codes outside 2..9.
constexpr std::optional<PowerUpKind> kindOfPowerUpCode(std::int32_t code) {
  if (!isPowerUpKind(code - 2)) return std::nullopt;
  return static_cast<PowerUpKind>(code - 2);
}

}  // namespace game
