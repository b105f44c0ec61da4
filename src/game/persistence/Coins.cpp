// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/Coins.h"

#include <algorithm>
#include <charconv>

#include "game/persistence/RecordLimits.h"
#include "game/persistence/Save.h"

namespace game {

// Keeps coin totals within their range and reads prices from label text. Sums are made in 64 bits
// and clamped before they are narrowed, and the stored total is loaded, changed and written back
// in one call.
std::int32_t Coins::added(std::int32_t coins, std::int64_t amount) {
  const std::int64_t total = static_cast<std::int64_t>(coins) + amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, RecordLimits::kMaxCoins));
}

std::int32_t Coins::add(std::int64_t amount) {
  ShopSave shop = Save::getShopSave();
  shop.coins = added(shop.coins, amount);
  Save::setShopSave(shop);
  return shop.coins;
}

std::optional<std::int32_t> Coins::parsePrice(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus sign, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int32_t price = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  // Refuses text left over, as in "12a", and numbers too large for 32 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return price;
}

}  // namespace game
