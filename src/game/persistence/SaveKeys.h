// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The one table of stored keys. Player records live under "<prefix>/player<number>", where
// the prefix is the session's save slot; the options and shop records have a key each.
struct SaveKeys {
  static constexpr std::string_view SINGLE = "single";  // campaign
  static constexpr std::string_view SURVIVAL = "survival";
  static constexpr std::string_view BATTLE = "Battle";  // any key containing it reads as battle defaults
  static constexpr std::string_view TEMP = "temp";      // records the client received from the host
  static constexpr std::array<std::string_view, 3> MULTI_SLOTS = {"multi1", "multi2", "multi3"};

  /// The player records the shop's upgrades apply to, in the shop's order.
  static constexpr std::array<std::string_view, 7> UPGRADED = {
      "single/player1", "multi1/player1", "multi1/player2", "multi2/player1",
      "multi2/player2", "multi3/player1", "multi3/player2"};

  static constexpr std::string_view OPTIONS = "SAVE";  // OptionsSave
  static constexpr std::string_view SHOP = "SHOP";     // ShopSave

  /// "<prefix>/player<number>", for example "single/player1" or "temp/player2".
  static std::string playerKey(std::string_view prefix, std::int32_t playerNumber);
  /// How many heroes a campaign under `prefix` keeps records for: two in a save slot of a
  /// two-device game and on its client ("temp"), one otherwise. A record of a hero the mode
  /// never has would only ever hold the empty values of a hero that did not play.
  static std::int32_t heroesOf(std::string_view prefix);
  /// A hero's own key: the current save mode and its number, except on the client of a
  /// two-device game, where the prefix is always "temp".
  static std::string heroKey(std::int32_t playerNumber);
};

}  // namespace game
