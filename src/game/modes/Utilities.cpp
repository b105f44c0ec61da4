// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/Utilities.h"

#include <charconv>
#include <cmath>

#include "game/multiplayer/PayloadEncoding.h"

namespace game {

const std::locale& Utilities::cultureInfo() { return std::locale::classic(); }

std::string Utilities::format(std::int32_t value) { return std::to_string(value); }

// The wire's own float writer, so a number in a label, a path and a payload reads the same.
std::string Utilities::format(float value) { return formatFloat(value); }

bool Utilities::parse(std::string_view text, float& out) {
  if (text.empty()) return false;
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '+') return false;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // from_chars also accepts "inf" and "nan", hence the finite check; "4.5x" fails because ptr
  // stops at the x.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool Utilities::parse(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  std::int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12.5" stops at the point and fails; "3000000000" overflows 32 bits and sets ec.
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace game
