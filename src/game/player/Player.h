// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero of every level scene (campaign, survival, battle).
//
// Who calls what:
//  - Level builders instantiate the "Player" template and set `playerNumber` (1 or 2) and
//    `walls` (the level's walls tile map) before the hero starts.
//  - Power-ups (BoostScript) change `speed`, `explosionRange`, `life`, `numberOfBombs` (and
//    push an empty slot onto `myBombs`), `isBombControl`, `isExplosionPass`, `layer` and
//    `contactFilter`, then call SetTempSave() / setLife().
//  - The portal and the scene controller read `data` / `save_str`, stop `rgb`, restore the
//    sprite's default material and set the animator's "isPassThePortal".
//  - Enemies, bosses and blast pieces hurt the hero by trigger contact (tags "Enemy", "Boss",
//    "Explosion"); the peer's death message calls DestroyGameObject().
//  - The pause pop-up calls continueAfterPause() and setLife().
//  - The camera, the control layer and path finding read `isTheMainPlayer`, `playerNumber`,
//    `isBombControl` and the position.
//  - In a two-device game the other device's hero is a mirror (`isTheMainPlayer` false):
//    the network streams drive it through the operations of RemotePlayer.cpp.
// Everything runs on the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/Interstitial.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ContactFilter.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/SubscriptionBag.h"
#include "game/grid/GridStep.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/DetonautSkins.h"
#include "game/persistence/PlayerData.h"
#include "game/player/RemoteHeroMotion.h"
#include "game/player/RemoteMovementRing.h"
#include "game/streams/Directions.h"
#include "game/streams/MovementInfo.h"

namespace engine {
class Animator;
class BoxCollider;
class Collider;
class Body;
class SpriteRenderer;
class Tilemap;
}  // namespace engine

namespace game {

class ScreenController;
struct DetonautDTO;

class Player : public engine::ComponentOf<Player>, public RemoteMovementRing {
 public:
  /// The mirror's ring holds 100 reports; its catch-up factor is set from the speed at start.
  Player() : RemoteMovementRing(100, 0.0f) {}
  Player(const Player&) = default;
  ~Player() override;

  // ---- collaborators (found when the hero starts, except `walls`, `bomb` and the mask) ----
  ScreenController* joystick = nullptr;
  engine::Animator* animator = nullptr;
  engine::Body* rgb = nullptr;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::BoxCollider* boxCollider = nullptr;
  /// Child "bombRespawnPos": the point whose cell receives a new bomb.
  engine::GameObject* bombRespawnPos = nullptr;
  /// The level's walls tile map; set by the level builder.
  engine::ComponentRef<engine::Tilemap> walls;
  /// Template of the hero's bombs (template value).
  engine::ObjectRef bomb;
  /// Colliders on these layers forbid planting a bomb on their cell (template value).
  std::uint32_t onWhatCollisionPlantTheBomb = 0;
  /// Child "water splash", shown only in "Stage 3" scenes.
  engine::GameObject* waterSplash = nullptr;
  /// The scene object tagged "Statistic" (the statistics panel).
  engine::ObjectRef statisticController_g;
  /// Sensors [0] "Vertical Colliders/left", [1] "Vertical Colliders/right".
  std::array<engine::BoxCollider*, 2> verticalColliders{};
  engine::GameObject* verticalColliders_Object = nullptr;
  /// Sensors [0] "Horizontal Colliders/upper", [1] "Horizontal Colliders/bottom".
  std::array<engine::BoxCollider*, 2> horizontalColliders{};
  engine::GameObject* horizontalColliders_Object = nullptr;
  /// Scratch buffer of the sensor overlap tests.
  std::array<engine::Collider*, 5> results{};
  /// The sensors' filter: never triggers; the mask is what the hero collides with now.
  engine::ContactFilter contactFilter;
  /// Single player only.
  engine::Runtime<std::unique_ptr<engine::ads::Interstitial>> interstitial;

  // ---- values ----
  PlayerData data;
  std::string save_str;
  std::int32_t playerNumber = 1;
  std::int32_t numberOfBombs = 1;
  std::int32_t explosionRange = 1;
  std::int32_t life = 1;
  /// Cells per second (template value; records hold 3, battle 4, power-ups raise it to 6).
  float speed = 3.0f;
  bool isBombControl = false;
  bool isExplosionPass = false;
  bool isInviolable = false;
  /// Index of the hero's physics layer: "Player", "BombPass", "BlockPass" or "BombAndBlockPass".
  std::int32_t layer = 8;
  DetonautSkins detonautSkin = DetonautSkins::DEFAULT;
  bool isTheMainPlayer = false;
  /// The seat of a local multi-player battle (1 to 4: BattleSeats) this hero listens to;
  /// 0, as everywhere else, reads every input device and the on-screen controls.
  std::int32_t seat = 0;
  /// Player number of whoever laid the bomb whose blast hit the hero last (0: no blast).
  std::int32_t lastHitBy = 0;
  bool isGameplay = false;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  Directions direction = Directions::NO_MOVEMENT;
  bool isPlayerSlide = false;
  bool isGoBackFromWalls = true;
  /// One slot per allowed bomb; an empty reference is a free slot.
  std::vector<engine::ObjectRef> myBombs;
  engine::Vec2 firstBomb;
  bool isOnTheBomb = false;
  /// Centre of the cell the body was in at the last grid step.
  engine::Vec2 lastPos;
  float countTime = 0.0f;
  float animTime = 0.2f;
  float countTime2 = 0.0f;
  float countTime3 = 0.0f;
  static constexpr float DISTANCE_TO_CHANGE_DIRECTION = grid::kStepDistance;
  engine::Vec2 tempPosition;
  Directions tempDirection = Directions::NO_MOVEMENT;
  float timeToSend = 0.0f;
  float distanceToSend = 0.1f;

  /// The hero's origin sits this far above the centre of the cell its body fills; the body
  /// collider and "bombRespawnPos" are offset down by it, and a hero created on a cell
  /// centre lifts itself by it when it starts.
  static constexpr float kFootOffset = 0.27f;

  // The mirror of the other device's hero (RemotePlayer.cpp) walks its RemoteMovementRing;
  // its `speedingMultiplier` is 0.1 x the template's speed.

  // ---- subscriptions (never copied into clones) ----
  engine::Runtime<engine::rx::Subscription> gameplaySub;
  engine::Runtime<engine::rx::Subscription> pauseSub;
  engine::Runtime<engine::rx::Subscription> bombSubscription;
  engine::Runtime<engine::rx::Subscription> bombControlSubscription;
  engine::Runtime<engine::rx::Subscription> powerUpSubscription;
  engine::Runtime<engine::rx::Subscription> skin;
  engine::Runtime<engine::rx::SubscriptionBag> subscriptionList;

  // ---- operations ----
  /// Loads the stored record into the hero's values; `isSaveReloading` (a reload in the
  /// middle of a level) leaves the score panel and the bomb slots alone. The pause
  /// pop-up's continue uses continueAfterPause() instead, which keeps this level's gains.
  void loadTheSave(bool isSaveReloading);
  /// The pause pop-up's continue: the hero goes on exactly as it was paused (power-ups
  /// taken in this level, bomb slots), plus whatever the shop sold meanwhile - a life,
  /// remote control, bomb pass or block pass - read as what the stored record gained over
  /// `data`, which then becomes the stored record.
  void continueAfterPause();
  /// Shows `m_life` on the statistics panel (battle: the player's own counter).
  void setLife(std::int32_t m_life);
  /// Copies the power-up values into PlayerSaves' record of this hero.
  void SaveTempData();
  void SetTempSave(PlayerData& tempSave) const;
  void changeSkin(DetonautSkins skin);
  /// Plants a bomb on the cell of "bombRespawnPos" if a slot is free and the cell allows it.
  void PlantTheBomb();
  /// Fires the oldest remote-controlled bomb still ticking.
  void ControlExplode();
  /// Takes one hit: a life, the stored record, and death when no life or no survival.
  void DestroyGameObject();
  /// Centre of the cell holding the hero's position.
  engine::Vec2 CorrectedPosition() const;
  /// True if a bomb cannot be planted at `pos` (a wall tile, or a blocking collider).
  bool IsBlockOnPos(engine::Vec2 pos) const;
  /// True if a collider passing the contact filter overlaps the sensor.
  bool IsCollision(engine::BoxCollider* sensor);
  /// Corner sliding: starts a sideways slide when exactly one front sensor touches.
  bool checkPlayerStuck();
  void SetLayerToNotCollideWithBomb();
  void CheckIsNoLife();
  /// The flash of invulnerability and explosion pass, with their time-outs.
  void PlayDamageAnimation();
  /// Publishes a grid step once the hero's body is DISTANCE_TO_CHANGE_DIRECTION past the
  /// centre of its last cell (`lastPos`).
  void CheckStep();
  /// Replaces every clip of the hero's controller by the skin's clip ("Players/<folder>/<clip>").
  void SwapAnimations();

  // ---- the mirror (RemotePlayer.cpp) ----
  /// Subscribes a mirror to the peer's reports, the client's own hero to the power-ups the
  /// host grants it, and every hero of a two-device game to the peer's skin.
  void subscribeToPeer();
  /// Queues a reported position; past 100 waiting ones the backlog is dropped.
  void setRemotePlayerVelocity(const MovementInfo& info);
  /// A battle of several devices: the place's report, as of when it arrived (steady seconds),
  /// as old as its stamp or the round trips say.
  void reportPlaceMove(const BattleSession::Move& move);
  /// The heading a move report carries: the one the hero walks in.
  Directions headingToSend() const;
  /// The mirror's subscriptions in a battle of several devices: its own place's messages.
  void subscribeToPlace();
  /// One frame of the mirror's walk: the reports in turn, or in a battle of several
  /// devices the hero's estimated position now (RemoteHeroMotion).
  std::optional<RemoteMovementRing::Step> nextMirrorStep();
  static double steadySeconds();
  /// Walks towards the reported positions in order, faster the more are waiting.
  void walkToRemotePositions();
  /// Jumps to where the peer's hero planted and plants there, always finding a slot.
  void setRemoteBombPos(engine::Vec2 position);
  /// Fires the mirror's oldest remote-controlled bomb.
  void setRemoteBombExplosion();
  /// Applies a power-up the host granted the client's own hero (a ReceivedBlock code).
  void setRemotePowerUp(std::int32_t powerUp);
  /// A reported heading as the input the heading step reads.
  void SetDirection(std::int32_t direction);

  /// Centre of the cell that holds `p`: (ceil(x) - 0.5, ceil(y) - 0.5).
  static engine::Vec2 cellCentre(engine::Vec2 p);

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  bool canAct() const;
  /// Whether the hero's scene name contains `part` ("Battle", "Stage 3").
  bool sceneNameHas(std::string_view part) const;
  /// Centre of the body collider: the origin less kFootOffset.
  engine::Vec2 bodyPosition() const;
  bool isTwoDeviceGame() const;
  void sendToPeer(const DetonautDTO& message) const;
  void readInput();
  void updateHeading();
  void bombRelease();
  void sendMovement();
  void compactBombs();
  std::uint32_t collisionsOf(std::int32_t layerIndex) const;
  std::string savePrefix() const;

  /// Name of what the contact that is being handled hurt the hero with (for the trace).
  std::string hitBy_;
  /// The cell the mirror walked into last (for the trace).
  engine::Runtime<engine::Vec2> remoteCell_;
  engine::Runtime<RemoteHeroMotion> motion_;
};

}  // namespace game
