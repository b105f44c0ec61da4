// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/Baburuzu.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/grid/EnemyIds.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"

namespace game {

// Runs a wandering boss and the bubbles it leaves behind, both with this component and told apart
// by isBubble(). On the host each frame picks a direction when one is needed, lets the boss top up
// its bubbles, then moves. The boss alone sizes the bubbles list, whose slots are reused as
// bubbles die. Hits pop a bubble at once but take the boss through its colours, each worth maxLife
// hits, so maxLife must be recorded here before the first hit.
void Baburuzu::bossStart() {
  maxLife = life;
  if (!isBubble()) bubbles.assign(static_cast<std::size_t>(std::max(spawnEnemies, 0)), engine::ObjectRef{});
  FillTabOfProbability();
  direction = kNoMovement;
  tempDirection = direction;
  // A bubble the host has already popped, announced late: it never shows up here.
  if (isClient() && checkIsDeath(id) && scene()) scene()->destroy(gameObject());
}

bool Baburuzu::isHatching() const {
  return isBubble() && animator && animator->hasParameter("isCreate") && animator->getBool("isCreate");
}

void Baburuzu::update() {
  if (bodyType == BodyType::Tail || bodyType == BodyType::EndTail) return;
  // A hatching bubble skips the whole base update, so it neither moves nor turns until isCreate is
  // cleared.
  if (isGameplay && isHatching()) return;
  BaseBoss::update();
}

void Baburuzu::hostFrame() {
  finder();
  if (direction == kNoMovement || hasPassedCell()) ChangeDirection();
  if (!isBubble()) SpawnEnemies();
  Run();
}

void Baburuzu::ChangeDirection() {
  placeAtCellCentre();
  WayFinder& f = finder();
  const bool open = f.IsEmptySpace();
  // The count is filled in just for the draw and reset to 0 afterwards, so no old value carries
  // over to the next cell.
  numberOfDirections = open ? f.countFreeDirections() : 0;
  drawWanderDirection(f, open);
  numberOfDirections = 0;
}

// Empty and dead slots both count as missing, so popped bubbles are replaced, at most one per
// call.
void Baburuzu::SpawnEnemies() {
  const auto live = std::count_if(bubbles.begin(), bubbles.end(),
                                  [](const engine::ObjectRef& b) { return b.alive() != nullptr; });
  if (live < spawnEnemies) CreateBubbles();
}

void Baburuzu::CreateBubbles() {
  engine::Scene* s = scene();
  engine::GameObject* templ = bubble.get();
  if (!s || !templ) return;
  const engine::Vec2 here = WayFinder::CorrectedPosition(transform().position());
  canSpawnEnemy = true;
  // The boss stays on a cell for many frames, so without this check it would drop its whole supply
  // in one place. Positions are compared after rounding to the cell.
  for (const engine::ObjectRef& b : bubbles)
    if (engine::GameObject* o = b.alive();
        o && WayFinder::CorrectedPosition(o->transform().position()) == here)
      canSpawnEnemy = false;
  if (!canSpawnEnemy) return;
  // Taking over a dead bubble's slot keeps the list at its starting size.
  auto slot =
      std::find_if(bubbles.begin(), bubbles.end(), [](const engine::ObjectRef& b) { return !b.alive(); });
  if (slot == bubbles.end()) return;

  engine::GameObject& made = s->instantiate(*templ, here, transform().rotation());
  // The id is read once and shared by the bubble, the message to the client and the trace; the
  // counter moves on afterwards.
  const std::int32_t bubbleId = EnemyIds::active().next;
  if (auto* b = made.getComponent<Baburuzu>()) {
    b->walls = walls;
    b->id = bubbleId;
  }
  *slot = made;
  if (isHost()) {
    const EnemySpawnInfo info{here, bubbleId, templ->name};
    ServerStateStream::send(DetonautDTO(encodeEnemySpawnInfo(info), GameInfo::ENEMY_SPAWN));
  }
  ++EnemyIds::active().next;
  traceMinion(made, bubbleId);
  playCue("Boss Bubble");
}

int Baburuzu::hitsLeft() const {
  if (isDead()) return 0;
  // With one colour still to come, maxLife 3 and life 2, this gives 1 * 3 + 2 = 5.
  return std::max(0, (static_cast<int>(BossColor::PURPLE) - static_cast<int>(color())) * maxLife + life);
}

void Baburuzu::DestroyGameObject() {
  if (isDead()) return;
  if (isBubble()) {
    // Clearing the flag ends isHatching(), so update() no longer holds back a bubble that is
    // popped while it hatches.
    if (animator) animator->setBool("isCreate", false);
    SetDeath();
    playCue("Boss Pop");
    return;
  }
  // The flash is no shield here: the host has checked it before the hit, and a client
  // applies every hit the host reports, however close together they arrive.
  StartDamageAnimation();
  playCue("Boss Hit");
  --life;
  int colour = static_cast<int>(color());
  const int last = static_cast<int>(BossColor::PURPLE);
  if (life <= 0) {
    // Refilling before the trace lets the last line serve both cases: with maxLife 2 and one
    // colour left after the change, it reports 1 * 2 + 2 = 4.
    life = maxLife;
    if (colour < last) {
      ++colour;
      if (animator) animator->setInteger("color", colour);
      tracePhase(bossColorName(static_cast<BossColor>(colour)));
    } else {
      // Death reports 0 hits left and returns, because the refilled life would make the trace
      // below report maxLife instead.
      traceHit(0, colour);
      SetDeath();
      return;
    }
  }
  traceHit((last - colour) * maxLife + life, colour);
}

}  // namespace game
