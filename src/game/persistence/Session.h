// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What outlives a scene: the mode of play and the save slot it plays, the battle's settings
// and the win counts of its players, the campaign's running score and where it ended, the
// heroes' power-ups of the level in play, the scene asked for that is not built yet, and
// what this run remembers of the store. This is the game's one process-wide object of
// state; everything else belongs to a scene (its objects and services) or to a record in
// the store.
//
// Made at first use and never replaced while the game runs. Main thread only (checked on
// every get()), except the mode: the transports' threads set it when a connection starts,
// so it is read and written through mode() and setMode() from any thread. Tests start
// afresh by putting a new session in its place.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/BattleSettings.h"
#include "game/persistence/CampaignEnd.h"
#include "game/persistence/GameModeState.h"
#include "game/persistence/PlayerData.h"

namespace game {

struct StoreMemory;

class Session {
 public:
  Session();
  ~Session();
  Session(Session&&) noexcept;
  /// A new session in place of the old one is a new start of everything it holds.
  Session& operator=(Session&&) noexcept;

  /// The session, on the main thread.
  static Session& get();

  /// The mode of play, from any thread.
  static GameModeState mode();
  static void setMode(GameModeState mode);

  /// What this run remembers of the store (StoreMemory.h).
  StoreMemory& store() { return *store_; }

  /// First segment of the stored-record keys of the current mode: "single", "survival",
  /// "Battle", "temp" or a save slot "multi1".."multi3".
  std::string saveSlot = "single";
  /// The battle's places, win target, people at the keys and arena (the menu writes them).
  BattleSettings battle;
  /// Win count of each battle player, entry playerNumber - 1.
  std::vector<std::int32_t> battleWins;
  /// The running score and best score of the campaign, kept across levels: the hero loads
  /// them from its record when a level starts, passing the portal stores them, the main
  /// menu zeroes them.
  std::int32_t points = 0;
  std::int32_t bestPoints = 0;
  /// The record key of the host's lobby panels, "multiN/player1" as the save slot chosen or
  /// "Battle/player1".
  std::string hostSaveKey = "multi1/player1";
  /// Whether the next level's intro card shows player 1's keys: the first after the menu does.
  bool showKeysOnCard = true;
  /// What the campaign came to at its last portal, and the seconds of the level in play.
  CampaignEnd campaignEnd;
  /// Heroes 1 and 2's power-ups of the level in play (PlayerSaves).
  std::array<PlayerData, 2> heroPowerUps{};
  /// The scene last asked for that is not built yet, for the notice that says so.
  std::string missingScene;

 private:
  std::unique_ptr<StoreMemory> store_;
};

}  // namespace game
