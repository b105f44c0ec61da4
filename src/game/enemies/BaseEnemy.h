// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common base of every creature that walks the maze cell by cell: the ordinary
// enemies and fireballs, the bosses and the battle bots. It holds the movement state,
// the weighted random choice of a new heading (Probability), the straight-line move of
// one frame, and both halves of enemy mirroring in a two-device game: the host reports
// each creature's movement (ENEMY_INFO on the server's send stream), the client queues
// the reports for its id and walks them.
//
// Who calls what:
//  - Level builders (through PrefabTile, TileEnemy) and the clock's release set `walls`,
//    `ground` and `id` after creating a creature and before it starts.
//  - Each kind runs startBase() first in its start(), builds the weight table with
//    FillTabOfProbability(), scans with wayFinder->IsEmptySpace() and then asks
//    RandomDirectionFromProbability(); it calls Run(), SendRemoteData() and
//    CheckRemoteData() from its update.
//  - The end-of-animation hook reads `g_points` and `points` (scorePopUpOf) for the pop-up.
// Main thread only; client reports arrive through main-thread deliveries.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/enemies/Probability.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/PrefabTile.h"
#include "game/player/RemoteMovementRing.h"
#include "game/streams/Directions.h"
#include "game/streams/MovementInfo.h"

namespace engine {
class Tilemap;
}

namespace game {

class BaseEnemy : public engine::Component, public TileEnemy, public RemoteMovementRing {
 public:
  /// A ring of 40 until the kind starts (startBase sizes it by the speed).
  BaseEnemy() : RemoteMovementRing(40, 0.1f) {}
  BaseEnemy(const BaseEnemy&) = default;

  static constexpr int kNoMovement = static_cast<int>(Directions::NO_MOVEMENT);
  /// ENEMY_INFO direction code of an ordinary enemy's teleport jump.
  static constexpr int kTeleportMarker = 5;

  // ---- set by the creator or found at start ----
  /// Made by the kind when it starts.
  engine::Runtime<std::unique_ptr<WayFinder>> wayFinder;
  engine::ComponentRef<engine::Tilemap> walls;
  engine::ComponentRef<engine::Tilemap> ground;

  // ---- template values ----
  /// Weights of the four behaviours, in percent.
  float turningProbability = 0.0f;
  float turnBackProbability = 0.0f;
  float probabilityOfNotTurning = 0.0f;
  float turnToPlayerProbability = 0.0f;
  /// Chance per frame, in percent, of a teleport (teleporting kinds).
  float percentToTeleport = 0.0f;
  /// Score for killing it.
  std::int32_t points = 0;
  /// Cells per second.
  float speed = 1.0f;

  /// The creature's number on the wire; set by the level builder.
  std::int32_t id = 0;
  bool isTeleporting = false;
  /// Heading last reported to the client.
  int tempDirection = -1;
  /// The score pop-up template ("Points").
  engine::ObjectRef g_points;

  // ---- weighted draw ----
  std::array<float, 4> directionProbability{};
  float length = 0.0f;
  float maxPercent = 100.0f;
  int randomDirection = 0;
  /// Current heading, a Directions value.
  int direction = kNoMovement;
  /// Last answer of a route query (-1: none).
  int directionToPlayer = -1;
  /// The last weighted draw chose a heading.
  bool isRandomlyDirection = false;
  /// Heroes for the teleport distance test.
  std::vector<engine::ObjectRef> players;

  // ---- mirroring (the client's queue is the RemoteMovementRing) ----
  engine::Vec2 tempPosition;
  float distanceToSend = 0.0f;

  // ---- game state and network subscriptions (never copied into clones) ----
  bool isGameplay = false;
  engine::Runtime<engine::rx::Subscription> gameplaySub;
  engine::Runtime<engine::rx::Subscription> pauseSub;
  engine::Runtime<engine::rx::Subscription> enemyInfo;
  engine::Runtime<engine::rx::Subscription> enemyDeath;

  // ---- TileEnemy ----
  void setWalls(engine::Tilemap* map) override;
  void setId(std::int32_t value) override { id = value; }
  void setGround(engine::Tilemap* map) override;

  // ---- operations ----
  /// The mirroring start values; every kind runs it first when it starts.
  void startBase();
  /// Cuts the four weights to a table summing to 100.
  void FillTabOfProbability();
  /// What of `probability` still fits in `length`; takes it from `length`.
  float checkTheProbability(float probability);
  /// Draws behaviours by weight, without replacement, until one can be carried out with the
  /// free neighbours just scanned into the WayFinder. Sets `direction` and
  /// `isRandomlyDirection` on success; leaves `direction` alone otherwise.
  void RandomDirectionFromProbability();
  /// Maps a heading into 0..3.
  static int CorrectDirection(int direction);
  /// Moves one frame at `speed` along `direction` (the position is set directly).
  void Run();
  /// Follows the distance field: `direction` takes the first step to the nearest hero, if any.
  void FindWayToPlayer();
  /// The always-failing route query of the TURN_TO_PLAYER behaviour.
  void FindWayToPlayer2();
  /// Host: reports a turn, or every `distanceToSend` of straight walking.
  void SendRemoteData();
  /// Sends one ENEMY_INFO with `position`, `direction` and `id` on the server's send stream.
  void sendData(engine::Vec2 position, int direction) const;
  /// Sends ENEMY_DEATH with `id` on the server's send stream.
  void sendDeath() const;
  /// Client: queues a report.
  virtual void setRemoteDate(MovementInfo info);
  /// Client: walks towards the queued reports.
  void CheckRemoteData();
  /// True if the host has reported `search_id` dead.
  static bool checkIsDeath(std::int32_t search_id);
  /// True if a hero stands within 3 units of `pos` on both axes.
  bool isCollisionAroundPlayers(engine::Vec2 pos);
  /// The kinds that teleport override it; the base does nothing.
  virtual void Teleport() {}

  /// Subscribes `isGameplay` to the game state: GAMEPLAY sets it, PAUSE clears it.
  void subscribeToGameState();
  /// Client: subscribes to the enemy info and death streams for `id`, delivered on the main
  /// thread, handing reports to setRemoteDate and deaths (or boss hits) to onRemoteDeath.
  void subscribeToRemoteEnemy();
  /// What an ENEMY_DEATH for this creature's id does on the client.
  virtual void onRemoteDeath() {}
  void disposeSubscriptions();

  static bool isClient();
  static bool isHost();
  /// The walls tile map of the level: the child "Walls" of the object tagged "Grid".
  engine::Tilemap* findLevelWalls() const;

  /// The score pop-up of a dead creature: its `g_points` template and `points`, when the
  /// object carries a BaseEnemy with a pop-up template.
  struct ScorePopUp {
    engine::GameObject* popUpTemplate = nullptr;
    std::int32_t points = 0;
  };
  static std::optional<ScorePopUp> scorePopUpOf(const engine::GameObject& creature);
};

}  // namespace game
