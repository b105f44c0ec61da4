// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/Arion.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/EnemyIds.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"

namespace game {

// Runs a boss made of several objects that share this component: a head that decides and segments
// that follow. On the host the head picks a direction at each cell centre, and
// SetDirectionInBodyParts() passes its earlier choices down the body through a queue. Hits count
// per segment, but the last one is sent to the head, whose SetDeath() ends them all. The starting
// order matters: CreateTail() must size the queue before the first ChangeDirection() feeds it.
void Arion::bossStart() {
  maxLife = life;
  // Only the head is worth a pop-up: the segments die with it.
  if (bodyType != BodyType::Head) g_points = {};
  SwapAnimations();
  if (bodyType == BodyType::Head && !isClient()) {
    CreateTail();
    ChangeDirection();
  }
  tempDirection = direction;
}

void Arion::SwapAnimations() {
  if (!animator) return;
  const std::string folder = "Bosses/Arion/" + std::string(bodyTypeName(bodyType)) + "/";
  // The clip's name stays the key and just the resource behind it changes, so the animator's
  // states need no change for each body type.
  for (const auto& clip : animator->clips())
    if (clip) animator->overrideClip(clip->name, folder + clip->name);
}

void Arion::CreateTail() {
  engine::Scene* s = scene();
  if (!s) return;
  // Speed and life are written into the templates before any copy is made, so the segments start
  // with the head's values and take their own maxLife from that life in bossStart().
  for (engine::ObjectRef* t : {&tail, &endTail})
    if (engine::GameObject* templ = t->get())
      if (auto* part = templ->getComponent<Arion>()) {
        part->speed = speed;
        part->life = life;
      }

  // The clamp keeps a negative tailLength from becoming a huge unsigned size. The queue starts
  // full of kNoMovement, so segments wait on the spawn cell until the head's first moves reach
  // them.
  listOfBodyParts.assign(static_cast<std::size_t>(std::max(tailLength, 0)), engine::ObjectRef{});
  listOfBodyPartsDirection.assign(static_cast<std::size_t>(std::max(tailLength, 0)), kNoMovement);
  // All parts start on one cell, so the order decides who is on top: with tailLength 2 the head
  // gets 3 and the segments 2 and 1.
  if (spriteRenderer) spriteRenderer->sortingOrder = tailLength + 1;

  for (int i = 0; i < tailLength; ++i) {
    engine::GameObject* templ = (i == tailLength - 1 ? endTail : tail).get();
    // A missing template leaves an empty slot, so the later segments keep their index and with it
    // their delay.
    if (!templ) continue;
    engine::GameObject& part = s->instantiate(*templ, transform().position(), 0.0f);
    if (auto* sprite = part.getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = tailLength - i;
    if (auto* segment = part.getComponent<Arion>()) {
      segment->head = gameObject();
      segment->id = EnemyIds::active().next;
      segment->walls = walls;
    }
    if (isHost()) {
      const EnemySpawnInfo info{transform().position(), EnemyIds::active().next, templ->name};
      ServerStateStream::send(DetonautDTO(encodeEnemySpawnInfo(info), GameInfo::ENEMY_SPAWN));
    }
    traceMinion(part, EnemyIds::active().next);
    // The counter moves on only after the segment, the message to the client and the trace have
    // used the same number; advancing it earlier would give them different ids.
    ++EnemyIds::active().next;
    listOfBodyParts[static_cast<std::size_t>(i)] = part;
  }
}

// On a client CreateTail() doesn't run at start, so this fills the list that SetDeath() walks.
// Segments must be added from the head backwards to keep the list in body order.
void Arion::appendBodyPart(engine::GameObject& part) {
  listOfBodyParts.emplace_back(part);
  if (auto* segment = part.getComponent<Arion>()) segment->head = gameObject();
}

void Arion::hostFrame() {
  // Segments make no decisions of their own: the head turns them at its cell centres.
  if (bodyType == BodyType::Head) {
    if (!wayFinder->get()) makeWayFinder();
    // A head with no way out holds kNoMovement, so it looks again every frame until a cell opens.
    if (direction == kNoMovement || hasPassedCell()) ChangeDirection();
  }
  Run();
}

void Arion::everyFrame() {
  ChangeAnimInDirection();
  BaseBoss::everyFrame();
}

void Arion::ChangeDirection() {
  if (bodyType != BodyType::Head) return;
  // Snapping first makes the search and the next move start from the exact cell centre, so small
  // overshoots don't add up.
  placeAtCellCentre();
  WayFinder* finder = wayFinder->get();
  if (!finder) {
    makeWayFinder();
    finder = wayFinder->get();
  }
  const int toHero = finder->GetDirectionToPlayer();
  // A direction towards a hero wins; -1 means there is none, and the head then takes a random free
  // direction.
  if (toHero != -1) {
    direction = toHero;
  } else if (finder->IsEmptySpace()) {
    numberOfDirections = finder->countFreeDirections();
    direction = finder->nthFreeDirection(engine::Random::range(0, numberOfDirections));
    finder->clearScan();
    numberOfDirections = 0;
  } else {
    direction = kNoMovement;
    if (rgb) rgb->setVelocity({0.0f, 0.0f});
  }
  SetDirectionInBodyParts();
}

void Arion::SetDirectionInBodyParts() {
  const int n = static_cast<int>(listOfBodyPartsDirection.size());
  for (int s = 0; s < static_cast<int>(listOfBodyParts.size()); ++s) {
    engine::GameObject* part = listOfBodyParts[static_cast<std::size_t>(s)].alive();
    if (!part) continue;
    auto* segment = part->getComponent<Arion>();
    if (!segment) continue;
    // The queue is oldest first, so the nearest segment reads its end. With tailLength 2, a queue
    // of RIGHT, UP and a new choice of LEFT, segment 0 gets UP, segment 1 gets RIGHT, and the
    // queue becomes UP, LEFT.
    const int entry = tailLength - 1 - s;
    if (entry >= 0 && entry < n)
      segment->direction = listOfBodyPartsDirection[static_cast<std::size_t>(entry)];
    segment->placeAtCellCentre();
  }
  if (n == 0) return;
  // The new direction goes in after the segments have read theirs; pushing it first would make
  // them turn together with the head instead of one cell later.
  listOfBodyPartsDirection.push_back(direction);
  listOfBodyPartsDirection.erase(listOfBodyPartsDirection.begin());
}

// Each pair of directions shares one clip, flipped for UP or RIGHT, and the other flip is cleared
// so none is left over from the last turn. With no movement neither branch runs and the last pose
// stays.
void Arion::ChangeAnimInDirection() {
  if (!animator) return;
  const auto d = static_cast<Directions>(direction);
  if (d == Directions::UP || d == Directions::DOWN) {
    animator->setBool("isFront-Back", true);
    animator->setBool("isSide", false);
    if (spriteRenderer) {
      spriteRenderer->flipY = d == Directions::UP;
      spriteRenderer->flipX = false;
    }
  } else if (d == Directions::RIGHT || d == Directions::LEFT) {
    animator->setBool("isFront-Back", false);
    animator->setBool("isSide", true);
    if (spriteRenderer) {
      spriteRenderer->flipX = d == Directions::RIGHT;
      spriteRenderer->flipY = false;
    }
  }
}

int Arion::hitsLeft() const {
  if (isDead()) return 0;
  const int current = animator ? animator->getInteger("color") : 0;
  // With two colours still to come, maxLife 2 and life 1, this gives 2 * 2 + 1 = 5.
  return std::max(0, (static_cast<int>(BossColor::PURPLE) - current) * maxLife + life);
}

void Arion::DestroyGameObject() {
  if (isDead()) return;
  StartDamageAnimation();
  --life;
  const int current = animator ? animator->getInteger("color") : 0;
  if (life > 0) {
    traceHit((static_cast<int>(BossColor::PURPLE) - current) * maxLife + life, current);
    return;
  }
  if (current > static_cast<int>(BossColor::YELLOW)) {
    traceHit(0, current);
    // A segment that never learned its head (a client that missed the link) still dies.
    if (Arion* h = headComponent())
      h->SetDeath();
    else
      SetDeath();
  } else {
    if (animator) animator->setInteger("color", current + 1);
    // Life is 0 here and refilled below, so the trace counts a full maxLife for the new colour:
    // with one colour left after it and maxLife 2, 1 * 2 + 2 = 4.
    traceHit((static_cast<int>(BossColor::PURPLE) - current - 1) * maxLife + maxLife, current + 1);
  }
  life = maxLife;
}

// A segment without a linked head gets null, so callers must check. The cast lets this const
// lookup return the head itself as something that can be killed.
Arion* Arion::headComponent() const {
  if (bodyType == BodyType::Head) return const_cast<Arion*>(this);
  engine::GameObject* h = head.get();
  return h ? h->getComponent<Arion>() : nullptr;
}

void Arion::SetDeath() {
  if (isDead()) return;
  BaseBoss::SetDeath();
  if (spriteRenderer) spriteRenderer->flipX = spriteRenderer->flipY = false;
  // The qualified call runs the base death on each segment directly, not this override, which is
  // meant for the head and its list.
  for (const engine::ObjectRef& ref : listOfBodyParts)
    if (engine::GameObject* part = ref.get())
      if (auto* segment = part->getComponent<Arion>()) segment->BaseBoss::SetDeath();
}

}  // namespace game
