// SPDX-License-Identifier: GPL-3.0-or-later
// The mirror of the other device's hero: a Player whose isTheMainPlayer is false, driven
// by what the peer's hero reports (positions and headings, bombs, remote detonations,
// death, skin), and the two things the host decides for the client's own hero (the
// power-ups it picks up on the host, and the peer's skin for the mirror).
//
// Every delivery comes on the main thread, so the ring, the position and the bomb slots
// are only ever touched there.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/GameMap.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/BombSlots.h"
#include "game/player/HeroPowerUps.h"
#include "game/player/Player.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"

namespace game {

namespace {

/// A reported position the mirror may stand on: a number, and inside any level's reach.
bool isUsablePosition(engine::Vec2 p) {
  constexpr float kFar = 1.0e5f;
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kFar && std::fabs(p.y) < kFar;
}

}  // namespace

void Player::subscribeToPlace() {
  // A battle of several devices: only the messages of this hero's own place.
  engine::rx::SubscriptionBag& bag = *subscriptionList;
  const int place = playerNumber - 1;
  bag.add(BattleSession::moves()
              .filter([place](const BattleSession::Move& m) { return m.place == place; })
              .observeOnMainThread()
              .subscribe([this](const BattleSession::Move& m) { reportPlaceMove(m); }));
  bag.add(BattleSession::bombs()
              .filter([place](const BattleSession::Bomb& b) { return b.place == place; })
              .observeOnMainThread()
              .subscribe([this](const BattleSession::Bomb& b) { setRemoteBombPos(b.position); }));
  bag.add(BattleSession::detonations()
              .filter([place](const int& p) { return p == place; })
              .observeOnMainThread()
              .subscribe([this](const int&) { setRemoteBombExplosion(); }));
  bag.add(BattleSession::deaths()
              .filter([place](const int& p) { return p == place; })
              .observeOnMainThread()
              .subscribe([this](const int&) {
                if (animator && animator->getBool("isDeath")) return;  // dies once
                engine::Trace::event("peer_hero_died", {{"player", playerNumber}});
                DestroyGameObject();
              }));
}

void Player::subscribeToPeer() {
  if (!isTheMainPlayer && BattleSession::active()) {
    subscribeToPlace();
  } else if (!isTheMainPlayer) {
    engine::rx::SubscriptionBag& bag = *subscriptionList;
    bag.add(NetworkStateStream::getPlayerVelocity().observeOnMainThread().subscribe(
        [this](const MovementInfo& info) { setRemotePlayerVelocity(info); }));
    bag.add(NetworkStateStream::getBombPosition().observeOnMainThread().subscribe(
        [this](const engine::Vec2& at) { setRemoteBombPos(at); }));
    bag.add(NetworkStateStream::getBombExplosion().observeOnMainThread().subscribe(
        [this](const bool&) { setRemoteBombExplosion(); }));
    const std::int32_t mine = playerNumber;
    bag.add(NetworkStateStream::getPlayerDeath()
                .filter([mine](const std::int32_t& number) { return number == mine; })
                .observeOnMainThread()
                .subscribe([this](const std::int32_t&) {
                  if (animator && animator->getBool("isDeath")) return;  // dies once
                  engine::Trace::event("peer_hero_died", {{"player", playerNumber}});
                  DestroyGameObject();
                }));
  }
  if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER && playerNumber == 2) {
    *powerUpSubscription = ClientStateStream::getPowerUpStream().observeOnMainThread().subscribe(
        [this](const std::int32_t& code) { setRemotePowerUp(code); });
  }
  *skin = NetworkStateStream::getSkin().observeOnMainThread().subscribe([this](const DetonautSkins& peer) {
    if (!isTheMainPlayer) changeSkin(peer);
  });
}

void Player::setRemotePlayerVelocity(const MovementInfo& info) {
  if (!isUsablePosition(info.position)) return;
  if (BattleSession::active()) {
    reportPlaceMove({playerNumber - 1, info.position, info.direction, steadySeconds(), std::nullopt});
    return;
  }
  queueRemoteReport(info);
}

void Player::reportPlaceMove(const BattleSession::Move& move) {
  if (!isUsablePosition(move.position)) return;
  const double at = move.receivedAt > 0.0 ? std::min(move.receivedAt, steadySeconds()) : steadySeconds();
  motion_->report(move.position - engine::Vec2{0.0f, kFootOffset}, move.direction, at,
                  BattleSession::ageOfMove(move, at));
}

std::optional<RemoteMovementRing::Step> Player::nextMirrorStep() {
  if (!BattleSession::active()) return stepTowardsRemoteReport(transform().position(), speed);
  const auto free = [](engine::Vec2 centre) {
    const auto cell = GameMap::cellAt(centre);
    return !cell || *cell == u'.';
  };
  const engine::Vec2 foot{0.0f, kFootOffset};
  const auto step =
      motion_->step(transform().position() - foot, speed, engine::Time::deltaTime(), steadySeconds(), free);
  if (!step) return std::nullopt;
  return RemoteMovementRing::Step{step->position + foot, step->direction};
}

double Player::steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Player::walkToRemotePositions() {
  const auto step = nextMirrorStep();
  if (!step) return;
  transform().setPosition(step->position);
  SetDirection(step->direction);
  // One trace line per cell the mirror enters, not per report.
  const engine::Vec2 cell = cellCentre(step->position - engine::Vec2{0.0f, kFootOffset});
  if (cell != *remoteCell_) {
    *remoteCell_ = cell;
    engine::Trace::event("peer_hero_cell", {{"player", playerNumber}, {"x", cell.x}, {"y", cell.y}});
  }
}

void Player::SetDirection(std::int32_t reported) {
  if (!animator) return;
  switch (static_cast<Directions>(reported)) {
    case Directions::UP:
      horizontal = 0.0f;
      vertical = 1.0f;
      break;
    case Directions::RIGHT:
      horizontal = 1.0f;
      vertical = 0.0f;
      if (spriteRenderer) spriteRenderer->flipX = false;
      break;
    case Directions::DOWN:
      horizontal = 0.0f;
      vertical = -1.0f;
      break;
    case Directions::LEFT:
      horizontal = -1.0f;
      vertical = 0.0f;
      if (spriteRenderer) spriteRenderer->flipX = true;
      break;
    default:
      animator->setBool("isRunning", false);
      horizontal = vertical = 0.0f;
      direction = Directions::NO_MOVEMENT;
      return;
  }
  animator->setBool("isRunning", true);
  updateHeading();
}

void Player::setRemoteBombPos(engine::Vec2 position) {
  if (!isUsablePosition(position)) return;
  transform().setPosition(position);
  direction = Directions::NO_MOVEMENT;
  clearRemoteData();
  if (BattleSession::active()) motion_->standAt(position - engine::Vec2{0.0f, kFootOffset}, steadySeconds());
  compactBombs();
  const bool anyFree = std::any_of(myBombs.begin(), myBombs.end(), isFreeBombSlot);
  if (!anyFree && !myBombs.empty()) {
    // The peer had a slot free, so this copy gives its oldest bomb up: it stops counting
    // down here and waits for its blast, and the reported bomb is planted.
    if (engine::GameObject* oldest = myBombs.front().alive())
      if (auto* a = oldest->getComponent<engine::Animator>(); a && a->hasParameter("isExplode"))
        a->setBool("isExplode", true);
    myBombs.front() = engine::ObjectRef{};
  }
  if (myBombs.empty()) myBombs.emplace_back();
  PlantTheBomb();
  engine::Trace::event("peer_bomb", {{"player", playerNumber}, {"x", position.x}, {"y", position.y}});
}

void Player::setRemoteBombExplosion() { ControlExplode(); }

void Player::setRemotePowerUp(std::int32_t powerUp) {
  if (const auto kind = kindOfPowerUpCode(powerUp)) applyPowerUp(*this, *kind, false);
}

}  // namespace game
