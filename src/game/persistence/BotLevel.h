// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// How well the battle's computer players play, chosen on the battle screen and kept in the
// options record. Stored as its number; a record from before it was kept reads as NORMAL.
enum class BotLevel : std::int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

constexpr bool isBotLevel(std::int32_t value) { return value >= 0 && value <= 2; }

/// "Easy", "Normal", "Hard": the battle screen's words.
constexpr std::string_view botLevelName(BotLevel level) {
  switch (level) {
    case BotLevel::EASY:
      return "Easy";
    case BotLevel::HARD:
      return "Hard";
    case BotLevel::NORMAL:
      break;
  }
  return "Normal";
}

}  // namespace game
