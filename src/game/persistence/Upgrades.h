// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shop's permanent upgrades. Bomb control, bomb pass and block pass, once bought with
// coins or won on the wheel of fortune, stay the player's for every game: a death resets
// the hero's layer and bomb control (the level's power-ups are lost), a game over or the
// end of the last level resets the whole record, and yet every read of one of the seven
// upgraded records (SaveKeys::UPGRADED) gives back what was bought. What was bought is
// kept in the shop record (ShopSave's bought* flags), so no later write of a player
// record can take it away.
//
// Stores written before the flags existed kept an upgrade only in the player records: an
// upgrade counts as bought there when each of the seven records has it, exactly when the
// shop showed it "Active". Save::getShopSave works that out once and stores the flags.
// Extra lives are not an upgrade of this kind: they are spent in play.
#include <cstdint>
#include <string_view>

#include "game/persistence/PlayerData.h"
#include "game/persistence/ShopSave.h"

namespace game {

class Upgrades {
 public:
  enum class Kind { BombControl, BombPass, BlockPass };

  static bool hasBombPass(std::int32_t layer);
  static bool hasBlockPass(std::int32_t layer);
  /// The layer a hero on `layer` moves to with bomb pass / block pass added: the two
  /// passes together make "BombAndBlockPass".
  static std::int32_t withBombPass(std::int32_t layer);
  static std::int32_t withBlockPass(std::int32_t layer);

  /// Whether `record` has the upgrade (for the passes, whether its layer includes it).
  static bool has(const PlayerData& record, Kind kind);
  /// Adds the upgrade to `record`.
  static void add(PlayerData& record, Kind kind);
  /// Adds to `record` every upgrade `shop` says was bought.
  static void raise(PlayerData& record, const ShopSave& shop);
  /// Whether the record stored under `key` carries the shop's upgrades.
  static bool isUpgradedKey(std::string_view key);

  /// Marks the upgrade bought in the stored shop record and adds it to the seven upgraded
  /// records, storing each.
  static void grant(Kind kind);
};

}  // namespace game
