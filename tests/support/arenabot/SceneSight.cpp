// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/arenabot/SceneSight.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tilemap/Tilemap.h"
#include "game/enemies/Baburuzu.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BlackDetonaut.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EvilDetonaut.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/Spidfire.h"
#include "game/enemies/WrapMan.h"
#include "game/persistence/LayerNames.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/world/Portal.h"

namespace test_support::arenabot {

namespace {

// Turns the live scene into one World snapshot: the grid first, then bombs and explosions, the
// hero, and the creatures with the fire they are about to make. The order matters, because
// fireball paths are traced against walls, blocks and bombs already marked, and the reachability
// of followers is judged once all creatures are listed. Danger is written as time spans counted
// from now, and boss rhythms become functions of that same time. The derived maps for bombs,
// contact and room are added last.
bool isDeadCreature(engine::GameObject& o, game::BaseEnemy& e) {
  if (auto* boss = dynamic_cast<game::BaseBoss*>(&e)) return boss->isDead();
  auto* a = o.getComponent<engine::Animator>();
  return a && a->hasParameter("isDeath") && a->getBool("isDeath");
}

// A force field cycle read from its clock: up in the second half of every 2 x `half`.
bool fieldDownAt(float clock, float half, float t) {
  // The margins shrink the open window at both ends. With `half` 4 and the clock at 3, t = 2 gives
  // phase 5, field up; t = 5.5 wraps to phase 0.5, field down.
  const float phase = std::fmod(clock + t, 2.0f * half);
  return phase > 0.1f && phase < half - 0.15f;
}

}  // namespace

std::optional<World> readWorld(engine::Scene& scene, game::Player*& heroOut, bool foreseeFollowers) {
  game::Player* hero = nullptr;
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Player"))
    if (auto* p = o->getComponent<game::Player>(); p && p->isTheMainPlayer) hero = p;
  // Written before the checks below, so the caller can get a hero even when no World is returned.
  heroOut = hero;
  if (!hero || !hero->walls.get()) return std::nullopt;
  engine::Tilemap& walls = *hero->walls.get();
  World w;
  const auto bounds = walls.cellBounds();
  w.x0 = bounds.xMin();
  w.y0 = bounds.yMin();
  w.w = bounds.size.x;
  w.h = bounds.size.y;
  if (w.w <= 0 || w.h <= 0) return std::nullopt;
  w.wall.assign(w.size(), 0);
  w.block.assign(w.size(), 0);
  w.bomb.assign(w.size(), 0);
  w.danger.assign(w.size(), {});
  for (std::size_t i = 0; i < w.size(); ++i) {
    const Cell c = w.cellAt(i);
    w.wall[i] = walls.hasTile({c.x, c.y, 0}) ? 1 : 0;
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Destructible Block")) {
    const Cell c = cellOf(o->transform().position());
    if (!w.in(c)) continue;
    w.block[w.at(c)] = 1;
    // A block's cell counts as block and not as wall, even if the tilemap has a tile there.
    w.wall[w.at(c)] = 0;
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Bomb")) {
    auto* b = o->getComponent<game::Bomb>();
    if (!b) continue;
    BombInfo info;
    info.cell = cellOf(o->transform().position());
    info.range = b->explosionRange;
    info.remote = b->isControlBomb;
    // A remote bomb is feared as if it went off on the fuse: the bot fires it no later
    // than that, and only with nobody in its reach.
    info.fuse = std::max(b->isControlBomb ? 0.3f : 0.0f, b->timeToExplode - b->bombTimer);
    info.age = b->bombTimer;
    // Must follow the 0.3 floor for remote bombs: one already set off is due within 0.05 seconds,
    // whatever its kind.
    if (b->destroy) info.fuse = std::min(info.fuse, 0.05f);
    // A bomb off the grid marks no cell but still enters the list.
    if (w.in(info.cell)) w.bomb[w.at(info.cell)] = 1;
    w.bombs.push_back(info);
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Explosion")) {
    const Cell c = cellOf(o->transform().position());
    addDanger(w, c, 0.0f, kBlastLife);
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Boost"))
    w.boosts.push_back(cellOf(o->transform().position()));
  if (engine::GameObject* f = scene.findWithTag("Finish")) {
    w.portal = cellOf(f->transform().position());
    if (auto* portal = f->getComponent<game::Portal>()) w.portalOpen = portal->isNoEnemy;
  }

  w.heroBody = hero->transform().position() - Vec2{0.0f, game::Player::kFootOffset};
  w.hero = cellOf(w.heroBody);
  w.heroSpeed = hero->speed;
  w.heroRange = hero->explosionRange;
  w.heroRemote = hero->isBombControl;
  if (auto* t = hero->bomb.get())
    if (auto* b = t->getComponent<game::Bomb>()) w.heroFuse = b->timeToExplode;
  // A slot is free again as soon as its bomb has turned into an explosion: of three slots, one
  // ticking and one exploding, two are free.
  int busy = 0;
  for (auto& slot : hero->myBombs)
    if (engine::GameObject* b = slot.alive(); b && b->tag != "Explosion") ++busy;
  w.freeBombs = static_cast<int>(hero->myBombs.size()) - busy;
  for (auto& slot : hero->myBombs) {
    engine::GameObject* b = slot.alive();
    auto* bomb = b ? b->getComponent<game::Bomb>() : nullptr;
    if (!bomb || b->tag == "Explosion" || !bomb->isControlBomb) continue;
    const Cell at = cellOf(b->transform().position());
    // The hero's slots and `bombs` are filled separately, so the first live remote bomb is matched
    // by its cell to get its index.
    for (std::size_t i = 0; i < w.bombs.size(); ++i)
      if (w.bombs[i].cell == at) w.heroRemoteBomb = static_cast<int>(i);
    break;
  }

  // Untagged objects are searched too, since a boss can lose its tag for a while and would
  // otherwise vanish from the World. Those without a BaseEnemy are ignored.
  for (const char* tag : {"Enemy", "Boss", "Untagged"}) {
    for (engine::GameObject* o : scene.findGameObjectsWithTag(tag)) {
      auto* e = o->getComponent<game::BaseEnemy>();
      const std::string tagName = tag;
      if (!e) {
        // Boss fire: tagged as an enemy, it burns where it stands.
        if (tagName == "Enemy") addDanger(w, cellOf(o->transform().position()), 0.0f, kFireLife);
        continue;
      }
      if (auto* ball = o->getComponent<game::FireBall>()) {
        // Without a direction that indexes `kSteps` there is no path to trace, so only the ball's
        // own cell is marked, and briefly.
        if (ball->isDestroyed() || ball->direction < 0 || ball->direction > 3) {
          addDanger(w, cellOf(o->transform().position()), 0.0f, 0.3f);
          continue;
        }
        const Cell d = kSteps[static_cast<std::size_t>(ball->direction)];
        const Vec2 dv{static_cast<float>(d.x), static_cast<float>(d.y)};
        const Vec2 p = o->transform().position();
        Cell c = cellOf(p);
        // The ball's own cell is never tested as an obstacle, hence k > 0. A wall ends the path
        // unmarked, while a bomb's cell is marked before the path ends there.
        for (int k = 0; k < 40; ++k) {
          // A fireball bursts on what stops it, and a bomb there goes off.
          const bool stops = k > 0 && w.blocked(c);
          if (stops && !w.bomb[w.at(c)]) break;
          const Vec2 rel = centreOf(c) - p;
          // Signed distance along the flight to the cell's centre; the cell is dangerous while the
          // ball is within 1.2 of it. At speed 5, a centre 3 ahead is marked from 0.36 to 0.84
          // seconds.
          const float s = rel.x * dv.x + rel.y * dv.y;
          addDanger(w, c, (s - 1.2f) / ball->speed, (s + 1.2f) / ball->speed);
          if (stops) break;
          c = c + d;
        }
        continue;
      }
      if (isDeadCreature(*o, *e)) continue;
      Creature cr;
      cr.pos = o->transform().position();
      cr.dir = e->direction;
      cr.speed = std::max(0.5f, e->speed);
      cr.name = o->name;
      cr.chase = e->turnToPlayerProbability / 100.0f;
      if (auto* walker = dynamic_cast<game::Enemy*>(e)) {
        // A follower takes the shortest way to the hero at every cell.
        if (walker->isFollowThePlayer) cr.chase = std::max(cr.chase, 0.8f);
        // A creature whose collision mask leaves out the Block layer passes through blocks.
        cr.ghost = (walker->whatToCollide & (1u << game::layerIndex("Block"))) == 0;
        cr.followsField = walker->isFollowThePlayer;
        cr.follower = walker->isFollowThePlayer;
        cr.blinks = walker->percentToTeleport > 0.0f;
        cr.lastCentre = walker->lastPos;
      }
      // A default for untagged creatures; the teleport timer just below, or the WrapMan branch
      // further down, replaces it with the time really left.
      if (tagName == "Untagged") cr.harmlessFor = 0.5f;
      if (auto* walker = dynamic_cast<game::Enemy*>(e); foreseeFollowers && walker && walker->isTeleporting)
        cr.harmlessFor = std::max(0.0f, walker->waitTimeAfterTeleport - walker->countTime2);
      auto* boss = dynamic_cast<game::BaseBoss*>(e);
      // A boss counts in full only while it carries the Boss tag; untagged, it weighs as much as
      // an ordinary creature.
      cr.weight = boss && o->tag == "Boss" ? 1.0f : 0.5f;
      w.boss = w.boss || boss;
      if (auto* s = dynamic_cast<game::Spidfire*>(e)) {
        const float clock = s->countTime2, half = s->forceFieldTime;
        const bool flashing = s->isAnimOfDamagePlayed;
        const float flashLeft = flashing ? 2.0f * s->animTime - s->countTime : 0.0f;
        // Clock values are captured by copy, so the function answers for t seconds after this
        // snapshot even when the scene has moved on.
        cr.vulnerableAt = [clock, half, flashLeft](float t) {
          return t > flashLeft && fieldDownAt(clock, half, t);
        };
        // A fire cross at its next stop, or a one-in-four chance of one when its field rises.
        Cell stopAt = cellOf(cr.pos);
        if (cr.dir >= 0 && cr.dir < 4) stopAt = stopAt + kSteps[static_cast<std::size_t>(cr.dir)];
        // Seconds until the field next rises, at `half` in its cycle. With `half` 4, clock 3.5
        // gives 0.5, and clock 5 gives 7, the rise of the next cycle. The first is under 0.8, so
        // fire is feared from 0.3 to 3.0 seconds.
        const float rises = clock <= half ? half - clock : 2.0f * half - clock + half;
        if (s->isSpawningFire) {
          for (Cell c : fireCells(w, stopAt)) addDanger(w, c, 0.0f, 3.0f);
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, 0.0f, 3.0f);
        } else if (rises < 0.8f) {
          for (Cell c : fireCells(w, stopAt)) addDanger(w, c, rises - 0.2f, rises + 2.5f);
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, rises - 0.2f, rises + 2.5f);
        }
      } else if (auto* b = dynamic_cast<game::BlackDetonaut*>(e)) {
        const float clock = b->countTime2, half = b->forceFieldTime;
        const bool alone = b->isNoEnemy;
        const float flashLeft = b->isAnimOfDamagePlayed ? 2.0f * b->animTime - b->countTime : 0.0f;
        const bool teleporting = b->hasTeleport;
        cr.vulnerableAt = [=](float t) {
          if (teleporting || t < flashLeft) return false;
          // The field cycle counts only once `isNoEnemy` is set; before that just the damage flash
          // and a teleport protect it.
          return !alone || fieldDownAt(clock, half, t);
        };
        if (b->hasTeleport) {
          const Cell there = cellOf(b->randomPos + Vec2{0.5f, 0.5f});
          // With `countTime3` at 0.4 the throw is 0.6 seconds off, so the cross around the arrival
          // cell is dangerous from 0.3 to 2.6.
          const float throws = std::max(0.0f, 1.0f - b->countTime3);
          for (Cell c : fireCells(w, there)) addDanger(w, c, throws - 0.3f, throws + 2.0f);
          // While it teleports it is listed twice: where it is now, and as a motionless copy at
          // its destination that is no target.
          Creature ghost = cr;
          ghost.pos = centreOf(there);
          ghost.dir = 4;
          ghost.target = false;
          w.creatures.push_back(ghost);
        }
        if (b->isSpawningFire)
          for (Cell c : fireCells(w, cellOf(cr.pos))) addDanger(w, c, 0.0f, 2.0f);
      } else if (auto* wm = dynamic_cast<game::WrapMan*>(e)) {
        const float flashLeft = wm->isAnimOfDamagePlayed ? 2.0f * wm->animTime - wm->countTime : 0.0f;
        const bool vanishing = wm->isVanishing();
        cr.vulnerableAt = [=](float t) { return !vanishing && t > flashLeft; };
        if (tagName == "Untagged")
          cr.harmlessFor = std::max(0.0f, wm->waitTimeAfterTeleport - wm->countTime2);
        // Direction 4 lies outside the four entries of `kSteps`, so it stands for no step.
        if (wm->hasTeleport && tagName == "Untagged") cr.dir = 4;
      } else if (auto* ev = dynamic_cast<game::EvilDetonaut*>(e)) {
        const float clock = ev->countTime, half = ev->fireSpiritTime;
        const bool spirit = ev->isFireSpirit() || ev->canTurnToFireSpirit;
        cr.vulnerableAt = [=](float t) {
          const float phase = std::fmod(clock + t, 2.0f * half);
          // Already in spirit form or about to take it, it cannot be hurt before the cycle
          // restarts. With `half` 5 and clock 6, that is 4 seconds away, and it then stays open
          // until phase 4.8.
          if (spirit && clock + t < 2.0f * half) return false;
          return phase < half - 0.2f;
        };
        // Fireballs fly from where it turns: along its row and column.
        const float turns = spirit ? kNever : half - clock;
        float ballSpeed = 5.0f;
        if (engine::GameObject* t = ev->fireBall.get())
          if (auto* fb = t->getComponent<game::FireBall>()) ballSpeed = std::max(1.0f, fb->speed);
        if (turns < 1.3f) {
          Cell stopAt = cellOf(cr.pos);
          // It may turn in its present cell or the next one along its way, so paths from both are
          // marked.
          std::vector<Cell> from{stopAt};
          if (cr.dir >= 0 && cr.dir < 4) from.push_back(stopAt + kSteps[static_cast<std::size_t>(cr.dir)]);
          for (Cell o2 : from) {
            for (Cell d : kSteps) {
              Cell c = o2;
              for (int k = 1; k < 40; ++k) {
                c = c + d;
                if (w.blocked(c)) break;
                const float at = static_cast<float>(k) / ballSpeed;
                // The span covers an early or late turn plus the flight time. With `turns` 1 and
                // speed 5, the fifth cell is reached after 1 second of flight and is marked from
                // 1.4 to 3.5.
                addDanger(w, c, std::max(0.0f, turns - 0.3f) + at - 0.3f, turns + 1.2f + at + 0.3f);
              }
            }
          }
        }
      } else if (auto* bab = dynamic_cast<game::Baburuzu*>(e)) {
        const float flashLeft = bab->isAnimOfDamagePlayed ? 2.0f * bab->animTime - bab->countTime : 0.0f;
        // In bubble form `vulnerableAt` is left as the Creature had it, and the weight drops to
        // 0.3.
        if (!bab->isBubble()) cr.vulnerableAt = [=](float t) { return t > flashLeft; };
        if (bab->isBubble()) cr.weight = 0.3f;
      } else if (boss) {
        const float flashLeft = boss->isAnimOfDamagePlayed ? 2.0f * boss->animTime - boss->countTime : 0.0f;
        cr.vulnerableAt = [=](float t) { return t > flashLeft; };
      }
      w.creatures.push_back(cr);
    }
  }
  // A follower with no way to the hero wanders instead.
  {
    std::vector<std::uint8_t> seen(w.size(), 0);
    std::vector<Cell> todo;
    if (w.in(w.hero)) {
      seen[w.at(w.hero)] = 1;
      todo.push_back(w.hero);
    }
    for (std::size_t k = 0; k < todo.size(); ++k)
      for (Cell d : kSteps) {
        const Cell n = todo[k] + d;
        if (w.blocked(n) || seen[w.at(n)]) continue;
        seen[w.at(n)] = 1;
        todo.push_back(n);
      }
    for (Creature& cr : w.creatures) {
      if (!cr.followsField) continue;
      const Cell at = cellOf(cr.pos);
      bool way = false;
      // The neighbours are tested rather than the creature's own cell, so one standing in a
      // blocked cell still has a way if it can step onto reached ground.
      for (Cell d : kSteps) way = way || (w.in(at + d) && seen[w.at(at + d)]);
      cr.enclosed = !way && !cr.ghost;
      // Until here the flag only meant "is a follower"; now it also needs a way to the hero and
      // the caller's consent. `follower` keeps the plain fact.
      cr.followsField = way && foreseeFollowers;
    }
  }
  // Copied before bomb danger is added, so it holds fires, fireballs and current explosions
  // without the blasts still to come.
  w.baseDanger = w.danger;
  addBombDanger(w);
  addContact(w);
  addRoom(w);
  return w;
}

}  // namespace test_support::arenabot
