// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign level builder: the component on the walls tile map of every campaign
// level. When the scene starts it turns the drawn level into a playable one: it scatters
// the object tiles (or, on a boss level, keeps the drawn layout and places the portal at
// cell (4, 3)), builds the level grid, hides power-ups and the portal in chosen blocks,
// creates the blocks and the heroes, and creates the enemies at the first GAMEPLAY. On the
// host of a two-device game it announces every enemy and block to the client; on the
// client it builds the same level from those announcements instead. It starts the level
// music at the first GAMEPLAY and, on boss levels, shows the portal once the boss is dead.
//
// Set per level scene (from the map's properties): `player`, `spawnGameObjects` (entry 0
// the portal template, the others power-ups), `numberOfGameObjects`, `isBossLevel`.
// The walls object's parent is the level grid; a sibling tagged "Ground" holds the floor.
//
// The client build trusts nothing it receives: enemy names are looked up only among the
// templates registered under "Enemies Prefabs", power-up codes only among 2..9, positions
// must be finite and inside the level, and a cell gets at most one announced block.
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
#include "game/persistence/PlayerData.h"
#include "game/streams/BlockInfo.h"
#include "game/streams/EnemySpawnInfo.h"
#include "game/world/MixTiles.h"

namespace engine {
class Tilemap;
}

namespace game {

class ActiveTileMap : public engine::ComponentOf<ActiveTileMap> {
 public:
  // ---- set per level scene ----
  /// The hero template.
  engine::ObjectRef player;
  /// Entry 0 the portal template (tag "Finish"), the others power-ups (tag "Boost").
  std::vector<engine::ObjectRef> spawnGameObjects;
  /// Entry j: how many blocks hide spawnGameObjects[j]; 0 counts as 1.
  std::vector<std::int32_t> numberOfGameObjects;
  bool isBossLevel = false;

  // ---- working fields ----
  engine::ComponentRef<engine::Tilemap> tileMap;
  /// The level grid: this object's parent.
  engine::ObjectRef grid;
  engine::ComponentRef<engine::Tilemap> ground;
  engine::Runtime<std::shared_ptr<MixTiles>> mixTiles;
  /// "single/player1", read for its difficulty.
  PlayerData data;
  /// "Enemy/Bear", "Enemy/Dragon", "Enemy/Phantom": the hard difficulty's extras.
  std::array<engine::ObjectRef, 3> hardEnemies;
  engine::ObjectRef sceneController;
  /// Cells of block tiles and of enemy tiles, in scan order; the portal tile's cell.
  std::vector<engine::Vec3i> blockPositions;
  std::vector<engine::Vec3i> prefabPos;
  engine::Vec3i portalPos{};
  bool hasPortalPos = false;
  std::int32_t amountOfBoosts = 0;
  /// Rows of (index into blockPositions, index into spawnGameObjects).
  std::vector<std::array<std::int32_t, 2>> boostsPos;
  /// Boss levels: the portal object; on a client of an ordinary level: the block hiding it.
  engine::ObjectRef portal;
  /// Client: the block template taken from the drawn map.
  engine::ObjectRef block;
  /// Client: the created boss heads named "Arion - Head".
  std::vector<engine::ObjectRef> bossArion;
  std::int32_t numberOfPlayers = 1;
  /// Client: announced blocks and enemies handled so far.
  std::size_t receivedPositions = 0;
  std::size_t spawnedEnemy = 0;
  bool isFirstTile = true;
  engine::ObjectRef g;
  engine::ObjectRef createdPrefab;
  engine::Runtime<engine::rx::Subscription> music;
  engine::Runtime<engine::rx::Subscription> state;
  engine::Runtime<engine::rx::Subscription> numberOfEnemiesStream;
  engine::Runtime<engine::rx::Subscription> blockStream;
  engine::Runtime<engine::rx::Subscription> enemyStream;

  /// Stops handling enemy announcements (client); called when the heroes pass the portal.
  void DisposeEnemyStream();

  // ---- the steps of the build, in order (public for the tests) ----
  /// Rows of the power-up table for `templates` templates with `counts`, at most `blocks`.
  static std::int32_t CountBoosts(std::size_t templates, const std::vector<std::int32_t>& counts,
                                  std::int32_t blocks);
  /// Column 0: `amount` distinct block indices out of `numberOfBlocks`, drawn at random.
  void LosTheListOfBoots(std::int32_t numberOfBlocks, std::int32_t amount);
  /// Column 1: the templates, the portal first, each as often as its count allows.
  void FillTheBoostsTab();
  void CreateDestructibleBlocks();
  void CreatePortal();
  void CreatePlayers();
  void CreatePrefabs();
  void CreateBlocksToClient();
  void clearTitleMap();
  void generateBlock(const BlockInfo& info);
  void generateEnemy(const EnemySpawnInfo& info);
  void checkBossArion(const EnemySpawnInfo& info, engine::GameObject& created);

  // ---- announcements to the client (host only; nothing leaves a single device) ----
  static void SendEnemyPosition(engine::Vec2 position, std::int32_t id, const std::string& name);
  /// MAP with code 1 for a template tagged "Finish", the kind + 2 for one tagged "Boost",
  /// 0 otherwise or without a template.
  static void SendBlockPosition(engine::Vec2 position, const engine::GameObject* content);
  /// MAP with code 100 (end of map) when `endOfMap`, else 0.
  static void SendBlockPosition(engine::Vec2 position, bool endOfMap);
  /// The MAP code a block hiding `content` travels with.
  static std::int32_t blockCode(const engine::GameObject* content);

  void start() override;
  void onDestroy() override;

  /// On a client: stores the player records the host sent before the level (waiting on the
  /// received-player list) under "temp/player" + number, for the heroes of `levelInPlay`
  /// to load, and empties the list. Elsewhere the list is empty and nothing happens.
  static void storeReceivedPlayers(const std::string& levelInPlay);

 private:
  void levelBuild();
  void scanCells();
  engine::GameObject* createBlockAt(engine::Vec3i cell, engine::GameObject* content);
  void handleMap(const std::vector<BlockInfo>& entries);
  void handleEnemies(const std::vector<EnemySpawnInfo>& entries);
  bool insideLevel(engine::Vec2 position) const;

  engine::Runtime<bool> mapEnded_;
  engine::Runtime<std::unordered_set<engine::Vec3i, engine::Vec3iHash>> clientBlocks_;
};

}  // namespace game
