// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/BoostScript.h"

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/render/SpriteRenderer.h"
#include "game/modes/AudioController.h"
#include "game/multiplayer/DetonautDTO.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/RunningScore.h"
#include "game/world/SidePopUp.h"

namespace game {

namespace {

constexpr std::int32_t kPowerUpPoints = 400;
constexpr float kMaxSpeed = 6.0f;
constexpr float kFadeStep = 0.05f;

bool isExplosionOnLine(const engine::GameObject& blast, engine::Vec2 mine) {
  const engine::Vec2 theirs = blast.transform().position();
  return blast.tag == "Explosion" && (theirs.x == mine.x || theirs.y == mine.y);
}

}  // namespace

void BoostScript::start() {
  isFreshSpawn = true;
  childAnim = gameObject().findChild("Destroy anim");
  *hadChild_ = childAnim.get() != nullptr;
  if (engine::Scene* s = scene()) campaignStatistic = s->findWithTag("Statistic");
  animator = gameObject().getComponent<engine::Animator>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
  animationClip = engine::AnimationClip::load("Boost/" + std::string(powerUpKindName(powerUpKind)));
  if (animator && animator->controller() && animationClip) {
    const auto clips = animator->controller()->clips();
    if (!clips.empty() && clips.front()) animator->overrideClip(clips.front()->name, animationClip);
  }
}

void BoostScript::update() {
  // The burning animation ends with the removal of "Destroy anim"; the power-up follows.
  if (*hadChild_ && !childAnim.get() && scene() && !gameObject().isDestroyed() && !*fading_)
    scene()->destroy(gameObject());
}

bool BoostScript::isDestroying() const {
  engine::GameObject* child = childAnim.get();
  if (!child) return false;
  auto* a = child->getComponent<engine::Animator>();
  return a && a->getBool("isDestroy");
}

void BoostScript::onTriggerStay(engine::Collider& other) {
  if (isAddPowerUps || isFreshSpawn) return;
  engine::GameObject* child = childAnim.get();
  if (!child || isDestroying()) return;
  if (!isExplosionOnLine(other.gameObject(), transform().position())) return;
  if (auto* a = child->getComponent<engine::Animator>()) a->setBool("isDestroy", true);
}

void BoostScript::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag == "Explosion") isFreshSpawn = false;
}

void BoostScript::onTriggerEnter(engine::Collider& other) {
  if (isAddPowerUps || isDestroying() || *fading_) return;
  engine::GameObject& walker = other.gameObject();
  const bool hero = walker.tag == "Player";
  const bool bot = walker.tag == "EnemyAI";
  if (!hero && !bot) return;
  const bool client = GameModeStream::GameMode == GameModeState::CLIENT_MULTIPLAYER;
  if (bot && client) return;
  Player* player = walker.getComponentInParent<Player>();
  const bool isClient = client && player && player->playerNumber == 2;

  if (!AddBoostToPlayer(other, isClient)) return;

  const std::string sceneName = scene() ? scene()->name() : std::string();
  if (sceneName.find("Battle") == std::string::npos) {
    RunningScore::add(campaignStatistic.alive(), kPowerUpPoints, sceneName == "Survival");
    if (player && player->playerNumber == 2 && GameModeStream::GameMode == GameModeState::SERVER_MULTIPLAYER)
      ServerStateStream::send(DetonautDTO(formatInt(powerUpCode(powerUpKind)), GameInfo::POWER_UP_SYNC));
    if (player && player->isTheMainPlayer) sendCollideWithPowerUps(player->transform().position());
  }

  AudioController::PlayPowerUpSound();
  engine::Trace::event("power_up_taken", {{"kind", std::string(powerUpKindName(powerUpKind))},
                                          {"player", player ? player->playerNumber : 0}});
  *fading_ = true;
  startSequence(PlayAnimationDeath());
}

bool BoostScript::AddBoostToPlayer(engine::Collider& collider, bool isClient) {
  isAddPowerUps = true;
  engine::GameObject& walker = collider.gameObject();
  if (Player* hero = walker.getComponentInParent<Player>()) {
    isAddPowerUps = applyToHero(*hero, isClient);
  } else if (auto* bot = walker.getComponentInParent<BotPowerUps>()) {
    isAddPowerUps = applyToBot(*bot);
  } else {
    isAddPowerUps = false;
  }
  return isAddPowerUps;
}

bool BoostScript::applyToHero(Player& hero, bool isClient) {
  const int blockPass = layerIndex("BlockPass");
  const int bombPass = layerIndex("BombPass");
  const int both = layerIndex("BombAndBlockPass");

  bool alreadyHas = false;
  switch (powerUpKind) {
    case PowerUpKind::Speed:
      alreadyHas = hero.speed >= kMaxSpeed;
      break;
    case PowerUpKind::BlockPass:
      alreadyHas = hero.layer == blockPass || hero.layer == both;
      break;
    case PowerUpKind::BombPass:
      alreadyHas = hero.layer == bombPass || hero.layer == both;
      break;
    case PowerUpKind::BombControl:
      alreadyHas = hero.isBombControl;
      break;
    case PowerUpKind::ExplosionPass:
      alreadyHas = hero.isExplosionPass;
      break;
    case PowerUpKind::Fire:
    case PowerUpKind::Life:
    case PowerUpKind::Bomb:
      break;
  }
  if (alreadyHas) return false;
  // The host grants the client's own hero its values; here the pick-up only counts.
  if (isClient) return true;

  switch (powerUpKind) {
    case PowerUpKind::Speed:
      hero.speed += 1.0f;
      break;
    case PowerUpKind::Fire:
      hero.explosionRange += 1;
      break;
    case PowerUpKind::Life: {
      hero.life += 1;
      hero.data.life = hero.life;
      // Only the lives change in the stored record; everything else stays as stored.
      PlayerData stored = Save::getSave(hero.save_str);
      stored.life = hero.life;
      if (Save::setSave(hero.save_str, stored))
        engine::Trace::event("record_stored", {{"key", hero.save_str}});
      if (hero.isTheMainPlayer) hero.setLife(hero.life);
      break;
    }
    case PowerUpKind::BlockPass:
      SetLayerMask(hero.gameObject(), hero.layer == bombPass ? both : blockPass);
      break;
    case PowerUpKind::Bomb:
      hero.numberOfBombs += 1;
      hero.myBombs.emplace_back();
      break;
    case PowerUpKind::BombPass:
      SetLayerMask(hero.gameObject(), hero.layer == blockPass ? both : bombPass);
      break;
    case PowerUpKind::BombControl:
      hero.isBombControl = true;
      break;
    case PowerUpKind::ExplosionPass:
      hero.isExplosionPass = true;
      break;
  }
  if (hero.isTheMainPlayer) SidePopUp::show(std::string(powerUpName(powerUpKind)), 1000);
  SetTempSave(hero.playerNumber == 1 ? PlayerSaves::GetFirstPlayer() : PlayerSaves::GetSecondPlayer(), hero);
  return true;
}

bool BoostScript::applyToBot(BotPowerUps& bot) {
  switch (powerUpKind) {
    case PowerUpKind::Fire:
      bot.addExplosionRange();
      return true;
    case PowerUpKind::Bomb:
      bot.addBomb();
      return true;
    case PowerUpKind::Speed:
      return bot.addSpeed();
    case PowerUpKind::BombControl:
      return bot.addRemoteControl();
    default:
      return false;  // the other kinds mean nothing to a bot
  }
}

void BoostScript::SetTempSave(PlayerData& tempSave, const Player& player) {
  tempSave.numberOfBombs = player.numberOfBombs;
  tempSave.explosionRange = player.explosionRange;
  tempSave.speed = player.speed;
}

void BoostScript::SetLayerMask(engine::GameObject& trans, std::int32_t layer) {
  trans.layer = layer;
  if (auto* hero = trans.getComponent<Player>()) {
    hero->layer = layer;
    hero->contactFilter.setLayerMask(engine::CollisionMatrix::collisionMask(layer));
  }
}

void BoostScript::ChangeLayersRecursively(engine::GameObject& trans, std::int32_t layer) {
  trans.forEachInHierarchy([layer](engine::GameObject& o) { o.layer = layer; });
}

void BoostScript::sendCollideWithPowerUps(engine::Vec2 position) {
  const DetonautDTO message(formatVector2(position), GameInfo::PLAYER_SYNC);
  if (GameModeStream::GameMode == GameModeState::SERVER_MULTIPLAYER)
    ServerStateStream::send(message);
  else if (GameModeStream::GameMode == GameModeState::CLIENT_MULTIPLAYER)
    ClientStateStream::send(message);
}

engine::Sequence BoostScript::PlayAnimationDeath() {
  for (;;) {
    if (spriteRenderer) spriteRenderer->color.a -= kFadeStep;
    if (!spriteRenderer || spriteRenderer->color.a <= 0.0f) break;
    co_await engine::waitSeconds(animationTimeInSeconds / 60.0f);
  }
  if (engine::Scene* s = scene()) s->destroy(gameObject());
}

}  // namespace game
