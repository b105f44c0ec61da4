// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/BoostScript.h"

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/sound/AudioController.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Session.h"
#include "game/player/HeroPowerUps.h"
#include "game/player/Player.h"
#include "game/player/SceneLinks.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

// Runs a power-up from its reveal to its removal, driven by trigger callbacks. A walker entering
// it leads through AddBoostToPlayer() to the effect; if that is accepted, score, network messages,
// sound and the fade follow. A blast instead starts the burning animation on the child object, and
// update() removes the power-up once that child is gone. `isFreshSpawn`, `isAddPowerUps` and
// `fading_` keep these two endings apart, so a taken power-up cannot burn and a burning one cannot
// be taken.
constexpr std::int32_t kPowerUpPoints = 400;
constexpr float kFadeStep = 0.05f;

// Exact comparison, so both objects must sit on the same cell centres. A blast at (5.5, 2.5)
// reaches a power-up at (5.5, 3.5) but not one at (6.5, 3.5).
bool isExplosionOnLine(const engine::GameObject& blast, engine::Vec2 mine) {
  const engine::Vec2 theirs = blast.transform().position();
  return blast.tag == "Explosion" && (theirs.x == mine.x || theirs.y == mine.y);
}

}  // namespace

void BoostScript::start() {
  isFreshSpawn = true;
  // `hadChild_` records whether the child existed at all. Without it, update() would take a
  // template that has no such child for one that has finished burning.
  childAnim = gameObject().findChild("Destroy anim");
  *hadChild_ = childAnim.get() != nullptr;
  if (engine::Scene* s = scene()) campaignStatistic = s->findWithTag("Statistic");
  animator = gameObject().getComponent<engine::Animator>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
  animationClip = engine::AnimationClip::load("Boost/" + std::string(powerUpKindName(powerUpKind)));
  if (animator && animator->controller() && animationClip) {
    // Only the controller's first clip is replaced. If the controller or the kind's clip is
    // missing, the template's own picture stays.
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
  // The blast that opened the block still overlaps the power-up, so blasts count only after one
  // has left.
  if (isAddPowerUps || isFreshSpawn) return;
  engine::GameObject* child = childAnim.get();
  if (!child || isDestroying()) return;
  if (!isExplosionOnLine(other.gameObject(), transform().position())) return;
  if (auto* a = child->getComponent<engine::Animator>()) a->setBool("isDestroy", true);
}

// Any blast piece leaving ends the protection, with no check of row or column.
void BoostScript::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag == "Explosion") isFreshSpawn = false;
}

void BoostScript::onTriggerEnter(engine::Collider& other) {
  if (isAddPowerUps || isDestroying() || *fading_) return;
  engine::GameObject& walker = other.gameObject();
  const bool hero = walker.tag == "Player";
  const bool bot = walker.tag == "EnemyAI";
  if (!hero && !bot) return;
  const bool client = Session::mode() == GameModeState::CLIENT_MULTIPLAYER;
  // The client leaves bots' pick-ups alone.
  if (bot && client) return;
  Player* player = walker.getComponentInParent<Player>();
  // Player 2 is the client's own hero; for that hero the effect is only decided on, not applied.
  const bool isClient = client && player && player->playerNumber == 2;

  // A refusal leaves `isAddPowerUps` false, so the power-up stays and a later entry can try again.
  if (!AddBoostToPlayer(other, isClient)) return;

  const std::string sceneName = scene() ? scene()->name() : std::string();
  // Scenes with "Battle" in their name skip both the score and the messages. Elsewhere 1200 points
  // become 1600.
  if (sceneName.find("Battle") == std::string::npos) {
    const std::int32_t score = Session::get().points + kPowerUpPoints;
    if (sceneName == "Survival")
      links::setSurvivalScore(campaignStatistic.alive(), score);
    else
      links::setCampaignScore(campaignStatistic.alive(), score);
    // The host reports what player 2 took by its power-up code, so the client can follow.
    if (player && player->playerNumber == 2 && Session::mode() == GameModeState::SERVER_MULTIPLAYER)
      ServerStateStream::send(DetonautDTO(formatInt(powerUpCode(powerUpKind)), GameInfo::POWER_UP_SYNC));
    if (player && player->isTheMainPlayer) sendCollideWithPowerUps(player->transform().position());
  }

  AudioController::PlayPowerUpSound();
  engine::Trace::event("power_up_taken", {{"kind", std::string(powerUpKindName(powerUpKind))},
                                          {"player", player ? player->playerNumber : 0}});
  *fading_ = true;
  startSequence(PlayAnimationDeath());
}

// The flag is raised before the effect is applied and then overwritten with the outcome. A hero is
// looked for first, then a bot; a walker that is neither takes nothing.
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
  return applyPowerUp(hero, powerUpKind, isClient);
}

// Range and bombs are always accepted, while speed and remote control depend on the bot's answer.
// False leaves the power-up lying there.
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

void BoostScript::ChangeLayersRecursively(engine::GameObject& trans, std::int32_t layer) {
  trans.forEachInHierarchy([layer](engine::GameObject& o) { o.layer = layer; });
}

// On a single device neither branch applies and nothing is sent.
void BoostScript::sendCollideWithPowerUps(engine::Vec2 position) {
  const DetonautDTO message(formatVector2(position), GameInfo::PLAYER_SYNC);
  if (Session::mode() == GameModeState::SERVER_MULTIPLAYER)
    ServerStateStream::send(message);
  else if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER)
    ClientStateStream::send(message);
}

engine::Sequence BoostScript::PlayAnimationDeath() {
  for (;;) {
    if (spriteRenderer) spriteRenderer->color.a -= kFadeStep;
    // Tested before the wait, so a power-up without a picture is removed at once. From full
    // opacity the fade takes about 20 steps of 0.05, each waiting 0.1 / 60 s, or at least one
    // frame if frames are longer.
    if (!spriteRenderer || spriteRenderer->color.a <= 0.0f) break;
    co_await engine::waitSeconds(animationTimeInSeconds / 60.0f);
  }
  if (engine::Scene* s = scene()) s->destroy(gameObject());
}

}  // namespace game
