// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BaseBoss.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BossHitPips.h"
#include "game/enemies/BossTeleport.h"
#include "game/grid/GridStep.h"
#include "game/streams/GameEventStream.h"

namespace game {

// The order matters: startBase sizes the mirroring ring, the walls must be known before
// makeWayFinder hands them over, and the boss is centred before the host reports its position.
// bossStart comes last, so a kind finds components, way finder and subscriptions ready.
void BaseBoss::start() {
  startBase();
  GameEventStream::setNumbersOfEnemyStream(1);
  *counted_ = true;

  animator = gameObject().getComponent<engine::Animator>();
  rgb = gameObject().getComponent<engine::Body>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
  if (!walls.get()) walls = findLevelWalls();
  makeWayFinder();
  placeAtCellCentre();
  if (!g_points) g_points = engine::Resources::load("Points");

  if (isHost()) sendData(transform().position(), direction);
  if (isClient()) {
    subscribeToRemoteEnemy();
    // A client decides nothing itself; its heading comes from the host's reports through
    // CheckRemoteData.
    direction = kNoMovement;
  }
  subscribeToGameState();
  bossStart();
  // Its body shows the hits it has left; a tail segment's hits are its body's.
  if (!isMinion() && !gameObject().getComponent<BossHitPips>()) gameObject().addComponent<BossHitPips>();
}

// The host part moves first, so the report sent in everyFrame carries this frame's position. A
// dead boss gets neither part, so its flash no longer advances either.
void BaseBoss::update() {
  if (!isGameplay || isDead()) return;
  if (!isClient()) hostFrame();
  everyFrame();
}

void BaseBoss::hostFrame() {
  if (!wayFinder->get()) makeWayFinder();
  // A standing boss asks for a decision every frame, so it sets off as soon as a neighbour becomes
  // free.
  if (direction == kNoMovement || hasPassedCell()) ChangeDirection();
  Run();
}

void BaseBoss::everyFrame() {
  PlayDamageAnimation();
  if (isHost()) SendRemoteData();
  if (isClient()) CheckRemoteData();
}

void BaseBoss::makeWayFinder() {
  *wayFinder = std::make_unique<WayFinder>(gameObject(), whatToCollide, walls.get());
}

void BaseBoss::placeAtCellCentre() {
  lastPos = WayFinder::CorrectedPosition(transform().position());
  transform().setPosition(lastPos);
}

bool BaseBoss::hasPassedCell() const {
  return grid::hasPassedCell(transform().position(), lastPos, direction, DISTANCE_TO_CHANGE_DIRECTION);
}

// Resetting both counters makes a hit during a running flash start it again from the beginning.
void BaseBoss::StartDamageAnimation() {
  isAnimOfDamagePlayed = true;
  countTime = 0.0f;
  j = 0;
}

// With animTime 0.5 and lengthAnim 1, the silhouette shows up to 0.5 s, the normal picture until
// just past 1 s, and then the flag drops and blasts count again. The time beyond a cycle's end is
// discarded, not carried over.
void BaseBoss::PlayDamageAnimation() {
  if (!isAnimOfDamagePlayed) return;
  countTime += engine::Time::deltaTime();
  if (spriteRenderer) {
    spriteRenderer->color = engine::Color::white();
    spriteRenderer->silhouette = countTime <= animTime;
  }
  if (countTime > 2.0f * animTime) {
    countTime = 0.0f;
    ++j;
    if (j >= lengthAnim) {
      j = 0;
      isAnimOfDamagePlayed = false;
      if (spriteRenderer) spriteRenderer->silhouette = false;
    }
  }
}

// `dead_` answers even when there is no animator. The parameter is looked up first because not
// every animator need have "isDeath".
bool BaseBoss::isDead() const {
  if (*dead_) return true;
  return animator && animator->hasParameter("isDeath") && animator->getBool("isDeath");
}

BossColor BaseBoss::color() const {
  return static_cast<BossColor>(animator ? animator->getInteger("color") : 0);
}

bool BaseBoss::isVanishing() const {
  return animator && animator->hasParameter("isTeleporting") && animator->getBool("isTeleporting");
}

// A second call does nothing, so a death is traced once.
void BaseBoss::SetDeath() {
  if (isDead()) return;
  *dead_ = true;
  // Killed before its first frame (created this frame), it has not taken its parts yet.
  if (!animator) animator = gameObject().getComponent<engine::Animator>();
  if (!rgb) rgb = gameObject().getComponent<engine::Body>();
  if (animator) animator->setBool("isDeath", true);
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
  // update stops at a dead boss, so a flash cut short has to be ended here.
  if (spriteRenderer) spriteRenderer->silhouette = false;
  direction = kNoMovement;
  // Heroes die by touching a boss, and a dying one still stands there until its death
  // animation ends: without its colliders it hurts nobody from this moment on.
  for (auto* collider : gameObject().getComponentsInChildren<engine::Collider>(true))
    collider->setEnabled(false);
  engine::Trace::event("enemy_killed", {{"kind", gameObject().name}, {"id", id}, {"points", points}});
  if (!isMinion()) engine::Trace::event("boss_killed", {{"kind", kindName()}, {"id", id}});
}

void BaseBoss::traceHit(int hitsLeft, int colour) const {
  engine::Trace::event("boss_hit",
                       {{"kind", kindName()}, {"id", id}, {"hitsLeft", hitsLeft}, {"color", colour}});
}

void BaseBoss::tracePhase(std::string_view phase) const {
  engine::Trace::event("boss_phase", {{"kind", kindName()}, {"id", id}, {"phase", phase}});
}

void BaseBoss::traceMinion(const engine::GameObject& minion, std::int32_t minionId) const {
  engine::Trace::event("boss_minion",
                       {{"kind", kindName()}, {"id", id}, {"minion", minion.name}, {"minionId", minionId}});
}

void BaseBoss::playCue(const std::string& cue) const {
  auto* source = gameObject().getComponent<engine::AudioSource>();
  if (!source) return;
  if (auto clip = engine::Resources::loadAsset<const engine::AudioClip>("Sounds/" + cue))
    source->playOneShot(clip);
}

// Besides halting Run, kNoMovement makes the common hostFrame call ChangeDirection again on the
// next frame.
void BaseBoss::stop() {
  direction = kNoMovement;
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
}

WayFinder& BaseBoss::finder() {
  if (!wayFinder->get()) makeWayFinder();
  return **wayFinder;
}

// The caller must have scanned the neighbours into `f` first, and `hasFreeNeighbour` must match
// that scan.
void BaseBoss::drawWanderDirection(WayFinder& f, bool hasFreeNeighbour) {
  if (!hasFreeNeighbour) {
    stop();
  } else {
    RandomDirectionFromProbability();
    if (!isRandomlyDirection) {
      const int n = f.countFreeDirections();
      direction = f.nthFreeDirection(engine::Random::range(0, n));
    }
  }
  // The flags describe this cell only; left in place, they would mix with the scan of the next
  // one.
  f.clearScan();
}

int BaseBoss::hitsLeft() const { return isDead() ? 0 : std::max(0, life - static_cast<int>(color())); }

// With `life` 3 the colour goes 0, 1, 2, 3 and the trace reports 2, 1 and 0 hits left; the third
// hit kills. The hit is traced before SetDeath so that it precedes the kill in the trace.
void BaseBoss::hitToNextColour() {
  if (isDead()) return;
  StartDamageAnimation();
  playCue("Boss Hit");
  int colour = static_cast<int>(color());
  if (colour < life) ++colour;
  if (animator) animator->setInteger("color", colour);
  traceHit(life - colour, colour);
  if (colour >= life) SetDeath();
}

std::optional<engine::Vec2> BaseBoss::drawTeleportByChance() {
  randomDirection = engine::Random::range(0, 100);
  // With percentToTeleport 5, a draw of 4 teleports and a draw of 5 does not. Reusing
  // `randomDirection` is harmless, as the weighted draw starts by drawing its own value.
  if (percentToTeleport > static_cast<float>(randomDirection)) return drawTeleportTarget(finder());
  return std::nullopt;
}

void BaseBoss::vanish() {
  if (animator) {
    animator->setBool("isTeleporting", true);
    animator->setBool("isFront", true);
    animator->setBool("isBack", false);
    animator->setBool("isSide", false);
  }
  // Standing still triggers a decision each frame in the common hostFrame, so a kind that uses it
  // must allow for isVanishing in ChangeDirection.
  stop();
  tracePhase("teleport");
  playCue("Boss Teleport");
}

void BaseBoss::restoreOwnLook() {
  if (spriteRenderer) spriteRenderer->color = engine::Color::white();
  gameObject().tag = ownTag();
}

void BaseBoss::hitByBlast() {
  if (isClient() || isDead() || !canBeHit()) return;
  DestroyGameObject();
  // Sent for each hit that lands, not just the last. The client applies it through onRemoteDeath
  // without asking canBeHit, so the host's judgement stands.
  if (isHost()) sendDeath();
}

void BaseBoss::onTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "Bomb") bombsUnder_->emplace_back(&other);
  if (tag == "Explosion") hitByBlast();
}

// Contacts are matched by collider address: an entry still tagged "Bomb" waits, and one whose tag
// has become "Explosion" counts as a hit.
void BaseBoss::onTriggerStay(engine::Collider& other) {
  auto& under = *bombsUnder_;
  for (auto it = under.begin(); it != under.end(); ++it) {
    if (it->get() != &other) continue;
    if (other.gameObject().tag != "Explosion") return;
    // Removed before the hit, so one blast is tried once by this route, even if the flash refuses
    // it. The iterator is invalid afterwards, hence the return.
    under.erase(it);
    hitByBlast();
    return;
  }
}

void BaseBoss::onTriggerExit(engine::Collider& other) {
  auto& under = *bombsUnder_;
  // Entries whose collider no longer exists are dropped along with the one that left.
  std::erase_if(under,
                [&](const engine::ComponentRef<engine::Collider>& c) { return !c || c.get() == &other; });
}

void BaseBoss::onDestroy() {
  // The handlers hold `this`, so they must be released before the boss goes.
  disposeSubscriptions();
  // A boss destroyed before its start was never counted and must not lower the enemy count.
  if (*counted_) {
    *counted_ = false;
    GameEventStream::setNumbersOfEnemyStream(-1);
  }
}

}  // namespace game
