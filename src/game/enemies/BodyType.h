// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// The role of a boss object: a main boss (Head), a segment of Arion (Tail, and EndTail for
// the last one), or a minor variant (Other: Baburuzu's bubbles and the two-life variants).
enum class BodyType : std::int32_t { Head = 0, Tail = 1, EndTail = 2, Other = 3 };

constexpr std::string_view bodyTypeName(BodyType type) {
  switch (type) {
    case BodyType::Head:
      return "Head";
    case BodyType::Tail:
      return "Tail";
    case BodyType::EndTail:
      return "EndTail";
    case BodyType::Other:
      return "Other";
  }
  return "Other";
}

}  // namespace game
