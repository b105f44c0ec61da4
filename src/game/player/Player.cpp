#include "game/player/Player.h"

#include <cmath>
#include <cstdlib>

#include "engine/ads/AdsSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/ads/Interstitial.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/modes/AdvertisingSetup.h"
#include "game/modes/AudioController.h"
#include "game/multiplayer/DetonautDTO.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/player/Bomb.h"
#include "game/player/BombSlots.h"
#include "game/player/SceneLinks.h"
#include "game/player/ScreenController.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/GridStep.h"

namespace game {

namespace {

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

bool isHeroLayer(int index) {
  const auto name = layerName(index);
  return name == "Player" || name == "BombPass" || name == "BlockPass" || name == "BombAndBlockPass";
}

bool walksThroughBombs(int index) {
  const auto name = layerName(index);
  return name == "BombPass" || name == "BombAndBlockPass";
}

bool walksThroughBlocks(int index) {
  const auto name = layerName(index);
  return name == "BlockPass" || name == "BombAndBlockPass";
}

int heroLayer(bool throughBombs, bool throughBlocks) {
  if (throughBombs && throughBlocks) return layerIndex("BombAndBlockPass");
  if (throughBombs) return layerIndex("BombPass");
  if (throughBlocks) return layerIndex("BlockPass");
  return layerIndex("Player");
}

}  // namespace

Player::~Player() = default;

engine::Vec2 Player::cellCentre(engine::Vec2 p) { return grid::cellCentre(p); }

engine::Vec2 Player::bodyPosition() const { return transform().position() - engine::Vec2{0.0f, kFootOffset}; }

engine::Vec2 Player::CorrectedPosition() const { return cellCentre(transform().position()); }

bool Player::isTwoDeviceGame() const { return GameModeStream::GameMode != GameModeState::SINGLEPLAYER; }

void Player::sendToPeer(const DetonautDTO& message) const {
  if (GameModeStream::GameMode == GameModeState::SERVER_MULTIPLAYER)
    ServerStateStream::send(message);
  else if (GameModeStream::GameMode == GameModeState::CLIENT_MULTIPLAYER)
    ClientStateStream::send(message);
}

std::uint32_t Player::collisionsOf(std::int32_t layerIndex) const {
  return engine::CollisionMatrix::collisionMask(layerIndex);
}

std::string Player::savePrefix() const {
  if (GameModeStream::GameMode == GameModeState::CLIENT_MULTIPLAYER) return std::string(SaveKeys::TEMP);
  return GameModeStream::saveMode;
}

bool Player::canAct() const {
  if (!isGameplay) return false;
  if (animator && (animator->getBool("isDeath") || animator->getBool("isPassThePortal"))) return false;
  return true;
}

// ---------------------------------------------------------------------------------------
// Start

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

  const std::string sceneName = scene() ? scene()->name() : std::string();
  if (waterSplash) waterSplash->setActive(contains(sceneName, "Stage 3"));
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

  switch (GameModeStream::GameMode.load()) {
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

  if (isTwoDeviceGame()) subscribeToPeer();
  SaveTempData();
  lastPos = grid::cellCentre(bodyPosition());
  tempPosition = transform().position();
  tempDirection = direction;
  distanceToSend = 0.1f;
  if (isTheMainPlayer) setLife(life);

  // The on-screen buttons belong to the hero of the first seat.
  auto mayUseButtons = [this] { return isTheMainPlayer && seat <= 1 && canAct(); };
  *bombSubscription = ScreenController::bomb.subscribe([this, mayUseButtons](const std::int32_t&) {
    if (mayUseButtons()) PlantTheBomb();
  });
  *bombControlSubscription =
      ScreenController::bombControl.subscribe([this, mayUseButtons](const std::int32_t&) {
        if (!mayUseButtons()) return;
        if (isTwoDeviceGame()) sendToPeer(DetonautDTO(GameInfo::BOMB_EXPLOSION));
        ControlExplode();
      });

  if (GameModeStream::GameMode == GameModeState::SINGLEPLAYER) {
    *interstitial = std::make_unique<engine::ads::Interstitial>();
    (*interstitial)->load(AdvertisingSetup::interstitialUnitId);
  }
}

void Player::loadTheSave(bool isSaveReloading) {
  save_str = SaveKeys::playerKey(savePrefix(), playerNumber);
  data = Save::getSave(save_str);
  const std::string sceneName = scene() ? scene()->name() : std::string();

  PlayerData values = data;
  if (sceneName == "Survival") {
    // Survival always starts from scratch; the stored record keeps its best score and place.
    values = Save::campaignDefaults();
  } else if (!isSaveReloading) {
    links::setCampaignScore(statisticController_g.alive(), data.points);
  }

  isBombControl = values.isBombControl;
  numberOfBombs = values.numberOfBombs;
  if (!isSaveReloading) links::setRunningScore(values.points, values.bestPoints);
  speed = values.speed;
  explosionRange = values.explosionRange;
  life = values.life;

  // A stored layer is outside input: anything but a hero layer walks as a plain hero.
  layer = isHeroLayer(values.layer) ? values.layer : layerIndex("Player");
  gameObject().layer = layer;
  contactFilter.useTriggers = false;
  contactFilter.setLayerMask(collisionsOf(layer));
}

void Player::continueAfterPause() {
  // Reloading the whole record here would drop the power-ups of this level, which the
  // record only learns at the portal, while the bomb slots stayed as they were.
  const PlayerData stored = Save::getSave(save_str);
  if (stored.life > data.life) life += stored.life - data.life;
  if (stored.isBombControl && !data.isBombControl) isBombControl = true;
  const bool boughtBombPass = walksThroughBombs(stored.layer) && !walksThroughBombs(data.layer);
  const bool boughtBlockPass = walksThroughBlocks(stored.layer) && !walksThroughBlocks(data.layer);
  if (boughtBombPass || boughtBlockPass) {
    layer =
        heroLayer(walksThroughBombs(layer) || boughtBombPass, walksThroughBlocks(layer) || boughtBlockPass);
    gameObject().layer = layer;
    contactFilter.setLayerMask(collisionsOf(layer));
    if (isOnTheBomb) SetLayerToNotCollideWithBomb();
  }
  data = stored;
}

void Player::setLife(std::int32_t m_life) {
  const std::string sceneName = scene() ? scene()->name() : std::string();
  links::showLives(statisticController_g.alive(), m_life, playerNumber, contains(sceneName, "Battle"));
}

void Player::SaveTempData() {
  SetTempSave(playerNumber == 1 ? PlayerSaves::GetFirstPlayer() : PlayerSaves::GetSecondPlayer());
}

void Player::SetTempSave(PlayerData& tempSave) const {
  tempSave.numberOfBombs = numberOfBombs;
  tempSave.explosionRange = explosionRange;
  tempSave.speed = speed;
}

void Player::changeSkin(DetonautSkins newSkin) {
  detonautSkin = newSkin;
  SwapAnimations();
}

void Player::SwapAnimations() {
  if (!animator || !animator->controller()) return;
  std::string folder(skinName(detonautSkin));
  if (detonautSkin == DetonautSkins::DEFAULT) folder += std::to_string(playerNumber);
  animator->clearOverrides();
  for (const auto& clip : animator->controller()->clips()) {
    if (!clip) continue;
    // A skin without a picture for some clip keeps the default one.
    if (auto replacement = engine::AnimationClip::load("Players/" + folder + "/" + clip->name))
      animator->overrideClip(clip->name, replacement);
  }
}

// ---------------------------------------------------------------------------------------
// Per frame

void Player::update() {
  sendMovement();
  if (!canAct()) return;
  if (isTheMainPlayer)
    readInput();
  else
    walkToRemotePositions();
  if (GameModeStream::GameMode != GameModeState::CLIENT_MULTIPLAYER) CheckStep();
  updateHeading();
  if (isExplosionPass || isInviolable) PlayDamageAnimation();
  bombRelease();
}

void Player::readInput() {
  using engine::Input;
  if (seat > 0) {
    const links::SeatControls own = links::seatControls(seat);
    horizontal = own.horizontal;
    vertical = own.vertical;
    if (seat == 1 && joystick && joystick->direction != JoystickDirections::STAND) {
      horizontal = joystick->getHorizontal();
      vertical = joystick->getVertical();
    }
    if (own.plant) PlantTheBomb();
    if (own.fire && isBombControl) ControlExplode();
    return;
  }
  horizontal = Input::getAxisRaw("Horizontal");
  vertical = Input::getAxisRaw("Vertical");
  if (joystick && joystick->direction != JoystickDirections::STAND) {
    horizontal = joystick->getHorizontal();
    vertical = joystick->getVertical();
  }
  if (Input::getKeyDown(engine::Key::Space) || Input::getButtonDown(0)) PlantTheBomb();
  if ((Input::getKeyDown(engine::Key::Z) || Input::getButtonDown(1)) && isBombControl) {
    if (isTwoDeviceGame()) sendToPeer(DetonautDTO(GameInfo::BOMB_EXPLOSION));
    ControlExplode();
  }
}

void Player::updateHeading() {
  if (!animator) return;
  auto show = [this](bool back, bool front, bool side) {
    animator->setBool("isBack", back);
    animator->setBool("isFront", front);
    animator->setBool("isSide", side);
  };
  const engine::Vec2 body = boxCollider ? boxCollider->size() : engine::Vec2{0.8f, 0.8f};
  if (vertical == 1.0f) {
    direction = Directions::UP;
    show(true, false, false);
    if (verticalColliders_Object && verticalColliders[0]) {
      auto p = verticalColliders_Object->transform().localPosition();
      verticalColliders_Object->transform().setLocalPosition(
          {p.x, body.y + 3.0f * verticalColliders[0]->size().y});
    }
  } else if (vertical == -1.0f) {
    direction = Directions::DOWN;
    show(false, true, false);
    if (verticalColliders_Object) {
      auto p = verticalColliders_Object->transform().localPosition();
      verticalColliders_Object->transform().setLocalPosition({p.x, 0.0f});
    }
  } else if (std::abs(horizontal) == 1.0f) {
    show(false, false, true);
    const bool facingLeft = spriteRenderer && spriteRenderer->flipX;
    direction = facingLeft ? Directions::LEFT : Directions::RIGHT;
    if (horizontalColliders_Object && horizontalColliders[0]) {
      auto p = horizontalColliders_Object->transform().localPosition();
      const float x = facingLeft ? 0.0f : body.x + 3.0f * horizontalColliders[0]->size().x;
      horizontalColliders_Object->transform().setLocalPosition({x, p.y});
    }
  }
}

void Player::fixedUpdate() {
  if (!isTheMainPlayer || !canAct() || !animator || !rgb) return;
  if (std::abs(horizontal) == 1.0f || std::abs(vertical) == 1.0f) {
    animator->setBool("isRunning", true);
    if (spriteRenderer) spriteRenderer->flipX = horizontal == -1.0f;
    if (!isPlayerSlide) {
      if (animator->getBool("isFront"))
        rgb->setVelocity({0.0f, -speed});
      else if (animator->getBool("isBack"))
        rgb->setVelocity({0.0f, speed});
      else
        rgb->setVelocity({horizontal * speed, 0.0f});
    }
    if (checkPlayerStuck()) {
      isPlayerSlide = true;
      isGoBackFromWalls = false;
    } else {
      isPlayerSlide = false;
      if (!isGoBackFromWalls) {
        rgb->setVelocity({0.0f, 0.0f});
        isGoBackFromWalls = true;
      }
    }
  } else {
    animator->setBool("isRunning", false);
    rgb->setVelocity({0.0f, 0.0f});
    direction = Directions::NO_MOVEMENT;
  }
  if (!animator->getBool("isRunning")) isPlayerSlide = false;
}

bool Player::IsCollision(engine::BoxCollider* sensor) {
  if (!sensor || !scene()) return false;
  auto& t = sensor->transform();
  const engine::Vec2 centre = t.transformPoint(sensor->offset());
  results.fill(nullptr);
  auto& world = engine::PhysicsWorld::of(*scene());
  return world.overlapBox(centre, sensor->worldSize(), t.rotation(), contactFilter, results) > 0;
}

bool Player::checkPlayerStuck() {
  if (!animator || !rgb) return false;
  const engine::Vec2 v = rgb->velocity();
  if (animator->getBool("isSide")) {
    const bool upper = IsCollision(horizontalColliders[0]);
    const bool bottom = IsCollision(horizontalColliders[1]);
    if (upper != bottom) {
      rgb->setVelocity({v.x, upper ? -speed : speed});
      return true;
    }
  } else if (animator->getBool("isFront") || animator->getBool("isBack")) {
    const bool left = IsCollision(verticalColliders[0]);
    const bool right = IsCollision(verticalColliders[1]);
    if (left != right) {
      rgb->setVelocity({left ? speed : -speed, v.y});
      return true;
    }
  }
  return false;
}

void Player::bombRelease() {
  if (!isOnTheBomb) return;
  // Measured from the body's centre, as a plain distance per axis: comparing absolute
  // coordinates instead would hold the bombs back for a hero crossing x = 0 or y = 0, the
  // middle of every maze.
  const engine::Vec2 p = bodyPosition();
  if (std::abs(p.x - firstBomb.x) > 1.0f || std::abs(p.y - firstBomb.y) > 1.0f) {
    contactFilter.setLayerMask(collisionsOf(layer));
    isOnTheBomb = false;
  }
}

void Player::CheckStep() {
  // From the body's cell, not the origin's: the origin stands above the body, and measured
  // from there a step up came early and one cell down never came at all.
  if (!grid::hasPassedCell(bodyPosition(), lastPos, static_cast<int>(direction),
                           DISTANCE_TO_CHANGE_DIRECTION))
    return;
  lastPos = grid::cellCentre(bodyPosition());
  GameEventStream::setMapChangedStream();
  if (playerNumber == 1)
    GameEventStream::setPlayer1DirectionStream(direction);
  else
    GameEventStream::setPlayer2DirectionStream(direction);
}

void Player::sendMovement() {
  if (!isTheMainPlayer) return;
  timeToSend += engine::Time::deltaTime();
  const engine::Vec2 p = transform().position();
  if (direction == tempDirection && engine::Vec2::distance(p, tempPosition) < distanceToSend &&
      timeToSend <= 1.0f)
    return;
  if (isTwoDeviceGame())
    sendToPeer(DetonautDTO(encodeMovementInfo(MovementInfo{p, static_cast<std::int32_t>(direction), 0}),
                           GameInfo::PLAYER_MOVE));
  tempDirection = direction;
  tempPosition = p;
  timeToSend = 0.0f;
}

void Player::PlayDamageAnimation() {
  const float dt = engine::Time::deltaTime();
  if (isInviolable) countTime2 += dt;
  if (isExplosionPass) countTime3 += dt;
  countTime += dt;
  if (countTime > 2.0f * animTime) {
    countTime = 0.0f;
  } else if (spriteRenderer) {
    spriteRenderer->silhouette = countTime <= animTime;
    spriteRenderer->color = engine::Color::white();
  }
  if (countTime2 > 5.0f || countTime3 > 20.0f) {
    if (countTime2 > 5.0f) {
      isInviolable = false;
      countTime2 = 0.0f;
    }
    if (countTime3 > 20.0f) {
      isExplosionPass = false;
      countTime3 = 0.0f;
    }
    if (!isInviolable && !isExplosionPass) {
      countTime = 0.0f;
      if (spriteRenderer) {
        spriteRenderer->silhouette = false;
        spriteRenderer->color = engine::Color::white();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Bombs

void Player::compactBombs() { compactBombSlots(myBombs); }

void Player::PlantTheBomb() {
  engine::GameObject* bombTemplate = bomb.get();
  if (!bombTemplate || !bombRespawnPos || !scene()) return;
  compactBombs();
  const engine::Vec2 target = cellCentre(bombRespawnPos->transform().position());
  const auto slot = slotForBombAt(myBombs, target);
  if (!slot) return;
  if (IsBlockOnPos(target)) return;

  engine::GameObject& created = scene()->instantiate(*bombTemplate, target);
  myBombs[*slot] = engine::ObjectRef(created);
  auto* planted = created.getComponent<Bomb>();
  if (planted) {
    planted->explosionRange = explosionRange;
    planted->walls = walls;
    planted->owner = playerNumber;
  }
  if (isTheMainPlayer && isTwoDeviceGame())
    sendToPeer(DetonautDTO(formatVector2(transform().position()), GameInfo::BOMB_POSITION));
  SetLayerToNotCollideWithBomb();
  firstBomb = created.transform().position();
  if (isBombControl && planted) planted->isControlBomb = true;
  engine::Trace::event("bomb_planted", {{"x", target.x}, {"y", target.y}, {"player", playerNumber}});
}

bool Player::IsBlockOnPos(engine::Vec2 pos) const {
  if (auto* w = walls.get(); w && w->hasTile(w->worldToCell(pos))) return true;
  if (!scene()) return false;
  const engine::Vec2 half = boxCollider ? boxCollider->worldSize() * 0.5f : engine::Vec2{0.4f, 0.4f};
  const engine::Vec2 velocity = rgb ? rgb->velocity() : engine::Vec2{};
  auto& world = engine::PhysicsWorld::of(*scene());
  return world.boxCast(pos, half, transform().rotation(), velocity, 0.1f, onWhatCollisionPlantTheBomb)
      .has_value();
}

void Player::SetLayerToNotCollideWithBomb() {
  isOnTheBomb = true;
  const auto current = layerName(layer);
  if (current == "Player")
    contactFilter.setLayerMask(collisionsOf(layerIndex("BombPass")));
  else if (current == "BlockPass")
    contactFilter.setLayerMask(collisionsOf(layerIndex("BombAndBlockPass")));
}

void Player::ControlExplode() {
  compactBombs();
  for (auto& slot : myBombs) {
    engine::GameObject* held = slot.alive();
    if (!held || held->tag == "Explosion") continue;
    auto* b = held->getComponent<Bomb>();
    if (!b || !b->isControlBomb) continue;
    b->BombExplosion();
    return;
  }
}

// ---------------------------------------------------------------------------------------
// Hits, lives and the end

void Player::onTriggerStay(engine::Collider& other) {
  if (!animator || animator->getBool("isDeath") || isInviolable || !isTheMainPlayer ||
      animator->getBool("isPassThePortal"))
    return;
  const std::string& tag = other.gameObject().tag;
  const bool hurts = tag == "Enemy" || tag == "Boss" || (tag == "Explosion" && !isExplosionPass);
  if (!hurts) return;
  if (isTwoDeviceGame()) sendToPeer(DetonautDTO(formatInt(playerNumber), GameInfo::PLAYER_DEATH));
  hitBy_ = other.gameObject().name;
  lastHitBy = Bomb::ownerOf(other.gameObject());
  DestroyGameObject();
  hitBy_.clear();
}

void Player::DestroyGameObject() {
  links::showSidePopUp("Saved", 1000);
  isExplosionPass = false;
  if (life > 0) --life;
  if (hitBy_.empty())
    engine::Trace::event("hero_hit", {{"player", playerNumber}, {"lives", life}});
  else
    engine::Trace::event("hero_hit", {{"player", playerNumber}, {"lives", life}, {"by", hitBy_}});

  const std::string sceneName = scene() ? scene()->name() : std::string();
  // The survival panel stores the best score and place while the game runs: the record
  // written below must carry them, not the copy read when the hero started.
  if (sceneName == "Survival") data = Save::getSave(save_str);
  if (sceneName == "Survival" && life > 0) {
    isInviolable = true;
    setLife(life);
  } else {
    if (animator) animator->setBool("isDeath", true);
    if (rgb) rgb->setVelocity({0.0f, 0.0f});
    GameStateStream::playerState = PlayerState::DEATH;
    data.layer = layerIndex("Player");
    data.isBombControl = false;
    SaveTempData();
    AudioController::PlayPlayerDeath();
    engine::Trace::event("hero_died", {{"player", playerNumber}, {"lives", life}});
    if (GameModeStream::GameMode == GameModeState::SINGLEPLAYER && life > 0 && *interstitial &&
        (*interstitial)->isLoaded())
      (*interstitial)->show();
  }

  data.life = life;
  if (Save::setSave(save_str, data)) engine::Trace::event("record_stored", {{"key", save_str}});
  if (isTheMainPlayer) setLife(life);
  CheckIsNoLife();
}

void Player::CheckIsNoLife() {
  const std::string prefix = savePrefix();
  const std::string key1 = SaveKeys::playerKey(prefix, 1);
  if (isTwoDeviceGame()) {
    const std::string key2 = SaveKeys::playerKey(prefix, 2);
    if (Save::getSave(key1).life == 0 && Save::getSave(key2).life == 0) {
      Save::setSave(key1, std::nullopt);
      Save::setSave(key2, std::nullopt);
      links::setNoLife(std::nullopt);
    }
    return;
  }
  if (Save::getSave(key1).life == 0) {
    PlayerData kept = data;
    kept.life = 1;
    links::setNoLife(kept);
    // A survival game's end keeps the best score and place it may have just set.
    const bool survival = scene() && scene()->name() == "Survival";
    if (survival)
      Save::setToDefaultKeepingBest(key1);
    else
      Save::setToDefault(key1);
    engine::Trace::event("record_stored", {{"key", key1}});
  }
}

void Player::SetBattleWins() {
  auto& wins = GameModeStream::battleWins;
  if (wins.empty()) wins.assign(5, 0);
  const auto index = static_cast<std::size_t>(playerNumber - 1);
  if (playerNumber >= 1 && index < wins.size()) ++wins[index];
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
  if (contains(own->name(), "Battle")) return;
  GameStateStream::setState(GameState::OUTRO);
  if (!links::isPortalFound()) ClientStateStream::clearEnemyList();
  links::setPortalFound(false);
}

}  // namespace game
