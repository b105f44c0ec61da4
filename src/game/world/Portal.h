// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit of a campaign level. On ordinary levels it hides in a breakable block and
// appears when the block breaks; on boss levels the builder places it, inactive, and shows
// it once the boss is dead. It is open (bool "isActive") only while no enemy lives. A hero
// stepping onto its centre ends the level: every hero stops and plays its portal
// animation, progress, score and the next level are stored, coins are awarded, and
// PASS_PORTAL tells the level outro to load the next build index once the heroes are gone.
// A blast passing over it (after its first second) calls four enemies out of it.
//
// Who calls what: the builder sets `walls` (or hideInBlock() on the template, through the
// block tile); the campaign flow reuses the static record helpers when a client passes
// the portal by the host's word.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneService.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/grid/PrefabTile.h"
#include "game/persistence/PlayerData.h"

namespace engine {
class Animator;
class Collider;
class Scene;
class Tilemap;
}  // namespace engine

namespace game {

class Player;

class Portal : public engine::ComponentOf<Portal>, public TilePortal {
 public:
  /// The level's walls tile map.
  engine::ComponentRef<engine::Tilemap> walls;
  /// Enemy templates a blast can call out (set per portal template).
  std::vector<engine::ObjectRef> SpawnGameObject;
  engine::Animator* animator = nullptr;
  bool isNoEnemy = false;
  /// Blasts count only from the portal's second second on.
  bool canDestroy = false;
  float countTime = 0.0f;
  bool isInDestructibleBlock = false;
  /// A blast has passed: call enemies out on the next frame.
  bool canSpanObject = false;
  bool isSpawnObjects = true;
  /// Index of the enemy kind last called out.
  std::int32_t random = 0;
  engine::ObjectRef player;
  std::vector<engine::ObjectRef> players;
  engine::ObjectRef g;
  engine::Runtime<engine::rx::Subscription> numberOfEnemy;

  /// Whether a hero has entered a portal in the level; held by the level's scene (a
  /// service), so each level starts without.
  struct Found : engine::SceneService {
    explicit Found(engine::Scene&) {}
    bool isFindPlayer = false;
  };
  /// The running scene's.
  static Found& found();

  /// How far above the centre of its cell a hero's origin stands.
  static constexpr float kHeroLift = 0.27f;
  /// How close to the portal's centre a hero's feet must be to enter.
  static constexpr float kEnterRadius = 0.25f;
  static constexpr std::int32_t LAST_LEVEL_INDEX = 64;
  /// What NEW_LEVEL_DATA carries when a hero passed the portal.
  static constexpr const char* kPortalWord = "new level";

  void hideInBlock(engine::Tilemap* levelWalls) override;

  /// Coins for passing the level at build index `sceneIndex` (integer division).
  static std::int32_t coinsForLevel(std::int32_t sceneIndex);
  /// Awards the coins of the level at `sceneIndex`.
  static void AddCoins(std::int32_t sceneIndex);
  /// "+<coins> Coin" with the coin picture, and the coins added to the shop record.
  static void saveCoins(std::int32_t coins);
  /// Stores every hero's progress with the next level to continue from, awards the coins,
  /// and after the last level resets the heroes' records: one hero's on one device, both in
  /// a two-device game. See the .cpp for the order.
  void SaveThePlayersData();
  /// What passing the campaign level `level` earns in the records, for the hero entering
  /// the portal and for the heroes that follow the host through it alike: each hero's bomb
  /// control and layer, the level's power-ups, the score, the passed level and the level to
  /// continue from, for the heroes the save mode has (one on one device); the level's coins
  /// too when `awardCoins`. Returns the level's build index.
  static std::int32_t StoreProgress(engine::Scene* level, bool awardCoins);
  /// The hero's bomb control and layer into its own record.
  static void SavePlayerData(const Player& hero, const std::string& nextLevel);
  /// The power-up values of a temporary record into the record under `key`; nothing when
  /// no hero has written the temporary record.
  static void SaveTempPowerUps(const std::string& key, const PlayerData& tempSave);
  /// Name of the scene at `buildIndex`; empty outside the build list.
  static std::string GetSceneNameByBuildIndex(std::int32_t buildIndex);
  /// The part of `scenePath` after its last "/" and before its last ".".
  static std::string GetSceneNameFromScenePath(const std::string& scenePath);
  /// The level to continue from after passing the campaign level at `buildIndex`: the
  /// next build index when the game can build that scene, otherwise (and after the last
  /// level) "Stage 1-1"; empty when `buildIndex` is no campaign level.
  static std::string nextLevelAfter(std::int32_t buildIndex);
  /// Open, in play, and `hero`'s feet on its centre: where a hero enters it.
  bool holds(const engine::GameObject& hero) const;
  /// Four enemies of one kind, drawn from SpawnGameObject, out of the portal's cell.
  void SpawnObject();
  static void SendEnemyPosition(engine::Vec2 position, std::int32_t id, const std::string& name);
  /// NEW_LEVEL_DATA "new level" on the server's send stream.
  static void sendNewLevelData();

  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void enter(Player& hero);
};

}  // namespace game
