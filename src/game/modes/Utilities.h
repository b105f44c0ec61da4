// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one number format for text shared between devices, shown in survival labels or
// built into resource paths: en-US, "." as the decimal point, no digit grouping, whatever
// the process locale says.
#include <cstdint>
#include <locale>
#include <string>
#include <string_view>

namespace game {

class Utilities {
 public:
  /// The classic "C" locale, which formats numbers exactly the en-US way.
  static const std::locale& cultureInfo();

  /// Integer in decimal: "-12".
  static std::string format(std::int32_t value);
  /// Float in general form with at most 7 significant digits: 4.5 -> "4.5", 2 -> "2".
  static std::string format(float value);
  /// Parses a float written in that form; false (and `out` unchanged) for anything else.
  static bool parse(std::string_view text, float& out);
  static bool parse(std::string_view text, std::int32_t& out);
};

}  // namespace game
