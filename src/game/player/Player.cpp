// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's start, its frame and its end. The rest of what it does lives beside this file:
// PlayerInput, PlayerMovement, PlayerBombs, PlayerDamage, PlayerRecord, PlayerSkins,
// PlayerNetworkSync (what it tells the other devices) and RemotePlayer (the mirror).
#include "game/player/Player.h"

#include "engine/ads/AdsSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/ads/Interstitial.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/AdvertisingSetup.h"
#include "game/grid/GridStep.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/SceneLinks.h"
#include "game/player/ScreenController.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameStateStream.h"

namespace game {

Player::~Player() = default;

engine::Vec2 Player::cellCentre(engine::Vec2 p) { return grid::cellCentre(p); }

// Takes off the lift that start() adds to the origin. Cell steps and the distance to a fresh bomb
// are measured from here.
engine::Vec2 Player::bodyPosition() const { return transform().position() - engine::Vec2{0.0f, kFootOffset}; }

engine::Vec2 Player::CorrectedPosition() const { return cellCentre(transform().position()); }

std::uint32_t Player::collisionsOf(std::int32_t layerIndex) const {
  return engine::CollisionMatrix::collisionMask(layerIndex);
}

// The common gate for frame updates, physics steps and on-screen buttons. Without an animator only
// the gameplay flag counts.
bool Player::canAct() const {
  if (!isGameplay) return false;
  if (animator && (animator->getBool("isDeath") || animator->getBool("isPassThePortal"))) return false;
  return true;
}

bool Player::sceneNameHas(std::string_view part) const {
  return scene() && scene()->name().find(part) != std::string::npos;
}

void Player::start() {
  joystick = &ScreenController::getJoystickController();
  auto& self = gameObject();
  animator = self.getComponent<engine::Animator>();
  rgb = self.getComponent<engine::Body>();
  spriteRenderer = self.getComponent<engine::SpriteRenderer>();
  boxCollider = self.getComponent<engine::BoxCollider>();
  if (auto* s = scene()) statisticController_g = s->findWithTag("Statistic");
  bombRespawnPos = self.findChild("bombRespawnPos");
  waterSplash = self.findChild("water splash");
  verticalColliders_Object = self.findChild("Vertical Colliders");
  horizontalColliders_Object = self.findChild("Horizontal Colliders");
  auto sensor = [](engine::GameObject* group, std::string_view name) -> engine::BoxCollider* {
    if (!group) return nullptr;
    auto* child = group->findChild(name);
    return child ? child->getComponent<engine::BoxCollider>() : nullptr;
  };
  verticalColliders = {sensor(verticalColliders_Object, "left"), sensor(verticalColliders_Object, "right")};
  horizontalColliders = {sensor(horizontalColliders_Object, "upper"),
                         sensor(horizontalColliders_Object, "bottom")};
  if (spriteRenderer) spriteRenderer->sortingOrder = playerNumber;

  // Builders place heroes on cell centres; the hero's origin stands above its body.
  transform().setPosition(transform().position() + engine::Vec2{0.0f, kFootOffset});

  // At a shared screen the shop's skin is player 1's; the others wear their own colours.
  detonautSkin = seat > 1 ? DetonautSkins::DEFAULT : Save::getShopSave().detonautSkin;
  // From the template's speed, before the record replaces it.
  speedingMultiplier = 0.1f * speed;
  remoteData.assign(static_cast<std::size_t>(remoteTabLength), MovementInfo{});
  loadTheSave(false);
  myBombs.assign(static_cast<std::size_t>(std::max(0, numberOfBombs)), engine::ObjectRef{});

  if (waterSplash) waterSplash->setActive(sceneNameHas("Stage 3"));
  self.name = "player" + std::to_string(playerNumber);

  countTime = 0.0f;
  countTime2 = 0.0f;
  isExplosionPass = false;
  SwapAnimations();

  *gameplaySub = GameStateStream::getStream()
                     .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                     .subscribe([this](const GameState&) { isGameplay = true; });
  *pauseSub = GameStateStream::getStream()
                  .filter([](const GameState& s) { return s == GameState::PAUSE; })
                  .subscribe([this](const GameState&) {
                    direction = Directions::NO_MOVEMENT;
                    isGameplay = false;
                    if (rgb) rgb->setVelocity({0.0f, 0.0f});
                  });

  switch (Session::mode()) {
    case GameModeState::SINGLEPLAYER:
      isTheMainPlayer = true;
      break;
    case GameModeState::SERVER_MULTIPLAYER:
      isTheMainPlayer = playerNumber == 1;
      break;
    case GameModeState::CLIENT_MULTIPLAYER:
      isTheMainPlayer = playerNumber == 2;
      break;
  }
  if (BattleSession::active()) isTheMainPlayer = BattleSession::isLocalPlace(playerNumber - 1);

  if (isTwoDeviceGame()) subscribeToPeer();
  SaveTempData();
  lastPos = grid::cellCentre(bodyPosition());
  tempPosition = transform().position();
  tempDirection = direction;
  distanceToSend = 0.1f;
  if (isTheMainPlayer) setLife(life);

  // The on-screen buttons belong to the hero of the first seat.
  auto mayUseButtons = [this] { return isTheMainPlayer && seat <= 1 && canAct(); };
  *bombSubscription =
      ScreenController::getJoystickController().bomb.subscribe([this, mayUseButtons](const std::int32_t&) {
        if (mayUseButtons()) PlantTheBomb();
      });
  *bombControlSubscription = ScreenController::getJoystickController().bombControl.subscribe(
      [this, mayUseButtons](const std::int32_t&) {
        if (!mayUseButtons()) return;
        if (isTwoDeviceGame()) sendToPeer(DetonautDTO(GameInfo::BOMB_EXPLOSION));
        ControlExplode();
      });

  if (Session::mode() == GameModeState::SINGLEPLAYER) {
    *interstitial = std::make_unique<engine::ads::Interstitial>();
    (*interstitial)->load(AdvertisingSetup::interstitialUnitId);
  }
}

void Player::update() {
  sendMovement();
  if (!canAct()) return;
  if (isTheMainPlayer)
    readInput();
  else
    walkToRemotePositions();
  if (Session::mode() != GameModeState::CLIENT_MULTIPLAYER) CheckStep();
  updateHeading();
  // In a battle of several devices a change of heading leaves in the frame it was made.
  if (BattleSession::active()) sendMovement();
  if (isExplosionPass || isInviolable) PlayDamageAnimation();
  bombRelease();
}

void Player::onDestroy() {
  gameplaySub->dispose();
  pauseSub->dispose();
  bombSubscription->dispose();
  bombControlSubscription->dispose();
  powerUpSubscription->dispose();
  skin->dispose();
  subscriptionList->disposeAll();

  // When the scene itself is being unloaded nothing ends: the next scene is already chosen.
  engine::Scene* own = scene();
  if (!own || own != &engine::SceneManager::activeScene()) return;
  for (engine::GameObject* hero : own->findGameObjectsWithTag("Player"))
    if (hero != &gameObject() && !hero->isDestroyed()) return;
  // Heroes removed in the same frame would each end the level; the first one does.
  if (GameStateStream::currentState() == GameState::OUTRO) return;
  // A battle match is judged by its controller, which counts the bots as players too.
  if (sceneNameHas("Battle")) return;
  GameStateStream::setState(GameState::OUTRO);
  if (!links::isPortalFound()) ClientStateStream::clearEnemyList();
  links::setPortalFound(false);
}

}  // namespace game
