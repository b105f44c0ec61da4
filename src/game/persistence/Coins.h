// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coins in the shop record: every way of earning them stops at the top of the range
// instead of wrapping, and a price is paid only from the stored coins, never from what a
// label happens to show.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class Coins {
 public:
  /// `coins` + `amount`, kept within 0 .. RecordLimits::kMaxCoins.
  static std::int32_t added(std::int32_t coins, std::int64_t amount);
  /// Adds `amount` to the stored shop record and stores it. Returns the new total.
  static std::int32_t add(std::int64_t amount);
  /// The price a price label shows: a whole number of 0 or more, blanks around it allowed.
  /// Nothing for any other text (a sign, letters, an empty label), which must never buy.
  static std::optional<std::int32_t> parsePrice(std::string_view text);
  /// True when `coins` (as stored) pays `price`; never for a negative amount on either side.
  static bool canPay(std::int32_t coins, std::int32_t price) {
    return coins >= 0 && price >= 0 && coins >= price;
  }
};

}  // namespace game
