// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

#include "engine/rx/Observable.h"
#include "game/persistence/OptionsSave.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/ShopSave.h"

namespace game {

// The only code that touches the stored preferences. Records are read fresh on every call
// and every write is on disk before the call returns. What the run last read or wrote of
// each record is remembered only for a store that cannot be read for a while: play then
// goes on from it, and a record that could not be read and was never known is neither
// replaced by the defaults nor by anything made from them, until it reads again (that
// memory is the session's, StoreMemory.h). Failures reach the player through SaveHealth.
// Main thread only.
class Save {
 public:
  /// The record under `key`. A key containing "Battle" always yields (and stores) the
  /// battle defaults. A missing record, one that cannot be read, or one without
  /// `playedLevel` is replaced by the campaign defaults, which are stored and returned.
  /// Any other record is read member by member: missing members take the campaign
  /// defaults, and values play cannot use (out of range, wrong type, a level that does not
  /// exist) are brought into range and the result stored. Whenever stored text is not taken
  /// as written, it is first kept aside under "<key>.unreadable" (then ".unreadable.2", ...)
  /// and one line says so, so nothing is lost silently. When the store cannot be read, the
  /// record this run last knew is returned, or else the campaign defaults, not stored.
  static PlayerData getSave(const std::string& key);
  /// Stores `record` under `key`. A missing record stores an empty text, which erases it:
  /// the next getSave yields the defaults. False when the store could not write, or when the
  /// record there could not be read (then it is kept as it is).
  static bool setSave(const std::string& key, const std::optional<PlayerData>& record);
  /// Stores and returns the campaign default record (also used for survival, the save
  /// slots and the client).
  static PlayerData setToDefault(const std::string& key);
  /// The same, except that the stored `points` and `bestPoints` stay: the survival record
  /// keeps its best place and best score when a game ends.
  static PlayerData setToDefaultKeepingBest(const std::string& key);
  /// Stores and returns the battle default record.
  static PlayerData setToBattle(const std::string& key);

  static PlayerData campaignDefaults();
  static PlayerData battleDefaults();

  /// The stored options, member by member like getSave; a new default record (not stored)
  /// when none can be read, the unreadable text kept aside under "SAVE.unreadable".
  static OptionsSave getOptionsSave();
  /// Stores the options under "SAVE", then publishes them on changeOptionsSave (also when
  /// the write failed, since they are in effect for this run). False when the store failed.
  static bool setOptionsSave(const OptionsSave& options);
  /// Every options record stored, as events.
  static engine::rx::Observable<OptionsSave> changeOptionsSave();

  /// The stored shop record, member by member like getSave (coins never below 0); a new
  /// default record (not stored) when none can be read, the unreadable text kept aside
  /// under "SHOP.unreadable".
  static ShopSave getShopSave();
  /// Stores the shop record under "SHOP". False when the store failed.
  static bool setShopSave(const ShopSave& save);
};

}  // namespace game
