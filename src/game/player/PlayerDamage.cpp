// SPDX-License-Identifier: GPL-3.0-or-later
// What hurts the hero and what a hit costs: a life, the stored record, the flash of
// invulnerability, and the end of the game when no life is left.
#include "engine/ads/Interstitial.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/sound/AudioController.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/SceneLinks.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameStateStream.h"

namespace game {

// Only updates the display; the life member and the stored record are left alone.
void Player::setLife(std::int32_t m_life) {
  links::showLives(statisticController_g.alive(), m_life, playerNumber, sceneNameHas("Battle"));
}

// Blinks the sprite while a protection runs. With an animTime of 0.1, the silhouette shows up to
// 0.1 s and the normal picture up to 0.2 s, then countTime restarts.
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
  // Each protection ends on its own clock: invulnerability after 5 seconds, the pass through
  // explosions after 20.
  if (countTime2 > 5.0f || countTime3 > 20.0f) {
    if (countTime2 > 5.0f) {
      isInviolable = false;
      countTime2 = 0.0f;
    }
    if (countTime3 > 20.0f) {
      isExplosionPass = false;
      countTime3 = 0.0f;
    }
    // With both protections active, the end of one must not stop the blinking for the other. This
    // reset comes after the blink step, so it overrides a silhouette switched on in the same
    // frame.
    if (!isInviolable && !isExplosionPass) {
      countTime = 0.0f;
      if (spriteRenderer) {
        spriteRenderer->silhouette = false;
        spriteRenderer->color = engine::Color::white();
      }
    }
  }
}

// An overlap can report again and again, so the guards keep one contact from costing several
// lives: a hit leaves the hero either invulnerable or with isDeath set. The pass through
// explosions does not protect against enemies or bosses.
void Player::onTriggerStay(engine::Collider& other) {
  if (!animator || animator->getBool("isDeath") || isInviolable || !isTheMainPlayer ||
      animator->getBool("isPassThePortal"))
    return;
  const std::string& tag = other.gameObject().tag;
  const bool hurts = tag == "Enemy" || tag == "Boss" || (tag == "Explosion" && !isExplosionPass);
  if (!hurts) return;
  if (isTwoDeviceGame()) sendToPeer(DetonautDTO(formatInt(playerNumber), GameInfo::PLAYER_DEATH));
  // The name is needed only for the trace inside DestroyGameObject and is cleared afterwards, so a
  // call from elsewhere is not logged with an old culprit. lastHitBy keeps its value.
  hitBy_ = other.gameObject().name;
  lastHitBy = Bomb::ownerOf(other.gameObject());
  DestroyGameObject();
  hitBy_.clear();
}

// Takes one life, never going below zero, and decides between carrying on and dying; the object
// itself is not removed here.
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
  // Survival going from 3 lives to 2 continues at once under invulnerability. In other scenes the
  // same hit plays the death, and the remaining 2 lives go into the record.
  if (sceneName == "Survival" && life > 0) {
    isInviolable = true;
    setLife(life);
  } else {
    if (animator) animator->setBool("isDeath", true);
    if (rgb) rgb->setVelocity({0.0f, 0.0f});
    GameStateStream::setPlayerState(PlayerState::DEATH);
    // The record loses the pass layer and the remote control, so the next load starts without
    // them. Bomb count, range and speed go to PlayerSaves through SaveTempData instead.
    data.layer = layerIndex("Player");
    data.isBombControl = false;
    SaveTempData();
    AudioController::PlayPlayerDeath();
    engine::Trace::event("hero_died", {{"player", playerNumber}, {"lives", life}});
    if (Session::mode() == GameModeState::SINGLEPLAYER && life > 0 && *interstitial &&
        (*interstitial)->isLoaded())
      (*interstitial)->show();
  }

  // The new life count must be stored before CheckIsNoLife runs, because that method reads the
  // records back instead of looking at the life member.
  data.life = life;
  if (Save::setSave(save_str, data)) engine::Trace::event("record_stored", {{"key", save_str}});
  if (isTheMainPlayer) setLife(life);
  CheckIsNoLife();
}

// Ends the game when the stored lives are used up. With two devices both records must stand at
// zero, so one fallen hero does not end it for the other.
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
    // The single life is set on a copy, so data itself still holds the real count.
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

}  // namespace game
