// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The battle arena builder: the component on the walls tile map of the scene "Battle".
// When the scene starts it scatters the arena's blocks (keeping all four start corners
// clear), hides power-ups in chosen blocks, creates the blocks and places the players by
// place index 0 to 3 (player number = place index + 1): heroes where people play, bots
// (BattleDetonaut) everywhere else.
//
//  - Single device: place 0 is the human hero; with `humans` above 1, places 1 .. humans-1
//    are local heroes too, each on its seat of keys or game pad (BattleSeats).
//  - Two devices: places 0 and 1 are the two heroes. The host announces every bot
//    (ENEMY_SPAWN) and every block (MAP, with its hidden power-up) on the server's send
//    stream; the client creates its own heroes and bots with the same ids and rebuilds
//    the blocks from the host's messages.
//
// The battle settings are the session's (BattleSettings.h), written by the main menu; they
// are local to each device and never exchanged as they are.
//
// The client build trusts nothing it receives: power-up codes are looked up only among
// "Boost Prefabs" 2..9, names only among "Enemies Prefabs", positions must be finite and
// inside the arena, and a cell gets at most one block.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/streams/BlockInfo.h"
#include "game/streams/EnemySpawnInfo.h"
#include "game/world/MixTiles.h"

namespace engine {
class Tilemap;
}

namespace game {

class BattleTileMap : public engine::ComponentOf<BattleTileMap> {
 public:
  // ---- battle settings (Session::get().battle, the main menu writes them) ----
  /// The settings' people at the keys, kept between 0 and the places; over several
  /// devices the battle session's heroes of this device.
  static std::int32_t localHumans();
  /// What every screen calls place `place` (1..4): "Player 2" for a hero at this computer,
  /// "CPU" for the one bot, "CPU 3" when there are several.
  static std::string placeName(std::int32_t place);
  /// The same for the statistics bar: "P2" for a hero, a bot as placeName says.
  static std::string placeCaption(std::int32_t place);

  // ---- set per scene ----
  engine::ObjectRef player;
  engine::ObjectRef battleDetonaut;
  /// Power-up templates, one per kind.
  std::vector<engine::ObjectRef> spawnGameObjects;
  /// How many blocks hide spawnGameObjects[j]; 0 counts as 1.
  std::vector<std::int32_t> numberOfGameObjects;
  /// The arena's name, for the trace.
  std::string arena;

  // ---- working state ----
  engine::ObjectRef grid;
  engine::ComponentRef<engine::Tilemap> tileMap;
  engine::ComponentRef<engine::Tilemap> ground;
  engine::Runtime<std::shared_ptr<MixTiles>> mixTiles;
  std::vector<engine::Vec3i> blockPositions;
  std::vector<engine::Vec3i> prefabPos;
  /// Rows of (index into blockPositions, index into spawnGameObjects).
  std::vector<std::array<std::int32_t, 2>> boostsPos;
  std::int32_t amountOfBoosts = 0;
  bool isSinglePlayer = true;
  /// Client: the block template taken from the drawn arena.
  engine::ObjectRef block;
  /// Client: announced blocks and enemies handled so far.
  std::size_t receivedPositions = 0;
  std::size_t spawnedEnemy = 0;
  engine::Runtime<engine::rx::Subscription> blockStream;
  engine::Runtime<engine::rx::Subscription> enemyStream;
  /// A battle of several devices: the places whose device left.
  engine::Runtime<engine::rx::Subscription> leftStream;

  /// Place index p starts on noSpawnPos[kStartOrder[p]]: players 1 and 2 face each other
  /// across the arena's diagonal.
  static constexpr std::array<std::size_t, 4> kStartOrder{0, 3, 2, 1};

  // ---- building (public for the tests) ----
  void createTileMap();
  /// Column 0 of `boostsPos`: `amountOfValue` distinct block indices out of `MaxValue`.
  void LosTheListOfBoots(std::int32_t MaxValue, std::int32_t amountOfValue);
  /// Column 1: the kinds in order, each as often as its count says.
  void FillTheBoostsTab();
  void CreateDestructibleBlocks();
  void createPlayers();
  /// Creates the hero or the bot of place `index` at `pos` (a cell centre).
  engine::GameObject* InstantiatePlayer(engine::Vec2 pos, std::int32_t index);
  void CreatePrefabs();

  // ---- client ----
  void CreateBlocksToClient();
  void clearTitleMap();
  void generateBlock(const std::vector<BlockInfo>& list);
  void generateEnemy(const std::vector<EnemySpawnInfo>& enemyList);

  // ---- announcements (host only; nothing leaves a single device) ----
  static void SendEnemyPosition(engine::Vec2 pos, std::int32_t id, const std::string& name);
  static void SendBlockPosition(engine::Vec2 pos, const engine::GameObject* prefab);

  /// A battle of several devices: the hero of `place`, whose device left, gives way to a
  /// bot in its cell. The host's bot thinks, takes the next id and tells the other devices
  /// (PLACE_LEFT); a joining device's bot mirrors the host's with `botId`. Nothing when
  /// the hero has already fallen.
  engine::GameObject* replaceHeroWithBot(std::int32_t place, std::int32_t botId);
  void watchLeftPlaces();

  /// Whether place `index` is a hero on this device's settings and mode.
  bool isHeroPlace(std::int32_t index) const;

  void start() override;
  void onDestroy() override;

 private:
  bool insideArena(engine::Vec2 position) const;

  engine::Runtime<std::unordered_set<engine::Vec3i, engine::Vec3iHash>> clientBlocks_;
};

}  // namespace game
