// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ArenaBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/enemies/Enemy.h"
#include "game/modes/BaseStatistic.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"
#include "support/arenabot/BotWorld.h"
#include "support/arenabot/ChaseSearch.h"
#include "support/arenabot/CreatureWalks.h"
#include "support/arenabot/Escape.h"
#include "support/arenabot/SceneSight.h"

namespace test_support {

using namespace arenabot;

namespace {
// Followers at the start of play from which on they are a crowd that blinks about.
constexpr int kCrowd = 9;
// What a place for a bomb loses where blinking followers may show up.
constexpr float kBlinkZoneCost = 0.3f;
// Creatures left, and seconds on the clock, when one shut in by blocks is broken through to.
constexpr int kFewLeft = 3;
constexpr int kClockShort = 90;
}  // namespace

BotKeys ArenaBot::think(engine::Scene& scene) {
  BotKeys keys;
  game::Player* hero = nullptr;
  if (game::GameStateStream::currentState() != game::GameState::GAMEPLAY) {
    moving_ = false;
    thought_ = "waiting";
    return keys;
  }
  // Among a crowd of followers (six or more when play starts) it foresees them step by step
  // and traps them; with fewer, fearing them as creatures that may come any way does. The
  // clock's chasers, let loose late, do not change its mind.
  if (!followersCounted_) {
    int followers = 0;
    for (engine::GameObject* o : scene.findGameObjectsWithTag("Enemy"))
      if (auto* e = o->getComponent<game::Enemy>(); e && e->isFollowThePlayer) ++followers;
    foreseeFollowers_ = followers >= 6;
    crowd_ = followers >= kCrowd;
    followersCounted_ = true;
  }
  auto read = readWorld(scene, hero, foreseeFollowers_);
  if (!read || !hero || !hero->isGameplay) {
    moving_ = false;
    thought_ = "no hero";
    return keys;
  }
  World& w = *read;
  if (drawBoards) board_ = drawBoard(w);
  if (hero->animator && (hero->animator->getBool("isDeath") || hero->animator->getBool("isPassThePortal"))) {
    moving_ = false;
    thought_ = "gone";
    return keys;
  }
  const float dt = std::max(engine::Time::deltaTime(), 1.0f / 240.0f);
  const float cellTime = 1.0f / std::max(1.0f, w.heroSpeed);

  // Keys go along the line between two neighbouring cells; small offsets across it are the
  // hero's corner sliding and need no key.
  auto hold = [&](Cell to) {
    const Cell d{to.x - from_.x, to.y - from_.y};
    if (d.x > 0) keys.right = true;
    if (d.x < 0) keys.left = true;
    if (d.y > 0) keys.up = true;
    if (d.y < 0) keys.down = true;
  };
  auto walkTo = [&](Cell from, Cell to) {
    moving_ = true;
    from_ = from;
    target_ = to;
    hold(to);
  };

  // The remote: fired when its blast, and every bomb it sets off, spares the hero and
  // catches a creature.
  if (w.heroRemote && w.heroRemoteBomb >= 0) {
    World fired = w;
    fired.bombs[static_cast<std::size_t>(w.heroRemoteBomb)].fuse = 0.0f;
    addBombDanger(fired);
    auto burns = [&](Cell c) { return fired.in(c) && overlaps(fired.danger[fired.at(c)], 0.0f, 0.9f); };
    bool heroIn = burns(w.hero) || (moving_ && burns(target_));
    for (Cell d : kSteps)
      heroIn = heroIn ||
               burns(cellOf(w.heroBody + Vec2{static_cast<float>(d.x), static_cast<float>(d.y)} * 0.45f));
    if (!heroIn) {
      const BombInfo& b = w.bombs[static_cast<std::size_t>(w.heroRemoteBomb)];
      for (const Creature& cr : w.creatures)
        if (cr.target && cr.vulnerableAt(0.05f) && burns(cellOf(cr.pos))) keys.fire = true;
      if (b.age > w.heroFuse) keys.fire = true;
    }
  }

  // Followers are foreseen step by step (ChaseSearch.h), the rest feared as they may come.
  const bool followers = hasFollowers(w);
  auto arrivesWell = [&](Cell to, float arrive) {
    if (followers)
      return safeFromWanderers(w, to, 0.0f, arrive + 0.3f) &&
             surviveChased(w, w.heroBody, to, arrive, arrive + 2.5f).ok;
    return safeAt(w, to, 0.0f, arrive + 0.3f) && survive(w, to, arrive, arrive + 2.5f).ok;
  };

  // On the way to the next cell: go on unless that has become unsafe.
  if (moving_) {
    const Vec2 d = centreOf(target_) - w.heroBody;
    const Vec2 axis{static_cast<float>(target_.x - from_.x), static_cast<float>(target_.y - from_.y)};
    const float left = d.x * axis.x + d.y * axis.y;
    if (left > w.heroSpeed * dt * 0.6f) {
      const float arrive = left * cellTime;
      if (arrivesWell(target_, arrive)) {
        hold(target_);
        char line[96];
        std::snprintf(line, sizeof line, "walking to (%d, %d), %.2f left", target_.x, target_.y,
                      static_cast<double>(left));
        thought_ = line;
        return keys;
      }
      const float back = (1.0f - std::min(left, 1.0f)) * cellTime;
      if (arrivesWell(from_, back)) {
        std::swap(from_, target_);
        hold(target_);
        thought_ = "turning back";
        return keys;
      }
      hold(target_);
      thought_ = "pressing on";
      return keys;
    }
    moving_ = false;
  }

  const Cell cur = w.hero;
  if (!w.in(cur)) return keys;
  const float now = static_cast<float>(engine::Time::time());

  // How far ahead to look: the latest danger nearby, within reason.
  float horizon = 1.5f;
  for (std::size_t i = 0; i < w.size(); ++i)
    for (const Window& x : w.danger[i])
      if (x.to < 5.0f && manhattan(w.cellAt(i), cur) < 10) horizon = std::max(horizon, x.to + 0.2f);
  horizon = std::min(horizon, 4.5f);

  // Walking distances from the hero, in cells, over what is safe to cross soon.
  std::vector<int> reach(w.size(), -1);
  {
    std::deque<Cell> todo{cur};
    reach[w.at(cur)] = 0;
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      const int d = reach[w.at(c)];
      if (d >= 26) continue;
      for (Cell s : kSteps) {
        const Cell m = c + s;
        if (w.blocked(m) || reach[w.at(m)] >= 0) continue;
        const float t = static_cast<float>(d + 1) * cellTime;
        if (w.contact[w.at(m)] < std::min(t, kFearHorizon) + 0.4f) continue;
        reach[w.at(m)] = d + 1;
        todo.push_back(m);
      }
    }
  }

  // The plan: the portal, then power-ups in sight, then the best place for a bomb.
  std::vector<Cell> goals;
  std::string why;
  // An ordinary level's portal opens once no creature is left; a boss arena's shows then.
  if (w.portal && w.portalOpen) {
    goals.push_back(*w.portal);
    why = "portal";
  }
  if (goals.empty())
    for (Cell b : w.boosts)
      if (w.in(b) && reach[w.at(b)] >= 0 && reach[w.at(b)] <= 14) {
        goals.push_back(b);
        why = "power-up";
      }

  const bool wantsPower = w.heroRange < 3 || static_cast<int>(hero->myBombs.size()) < 2;
  bool anyTarget = false;
  for (const Creature& cr : w.creatures) anyTarget = anyTarget || cr.target;
  // Nothing left to fight and no portal to be seen: it hides under a block.
  const bool portalHunt = !anyTarget && !w.portal;
  const float fuse = w.heroFuse;
  // Walks of every creature worth a bomb.
  std::vector<std::pair<const Creature*, Walks>> walks;
  for (const Creature& cr : w.creatures)
    if (cr.target) walks.emplace_back(&cr, sampleWalks(w, cr, 26.0f * cellTime + fuse + 1.0f, 40, rng_));

  std::vector<int> mark(w.size(), 0);
  int stamp = 0;
  auto bombWorth = [&](Cell c, float ta, int* blocksOut) {
    std::vector<Cell> blocks;
    const auto cells = blastCells(w, c, w.heroRange, nullptr, &blocks);
    ++stamp;
    for (Cell x : cells) mark[w.at(x)] = stamp;
    float v = 0.0f;
    // A blast over the portal calls creatures out of it.
    if (w.portal && mark[w.at(*w.portal)] == stamp) v -= 2.0f;
    for (auto& [cr, wk] : walks) {
      const float te = ta + fuse;
      if (w.heroRemote) {
        // A remote bomb goes off when the creature is in reach.
        v += cr->weight * 0.8f * shareIn(wk, mark, stamp, w, ta + 0.5f, ta + 4.0f);
        continue;
      }
      if (!cr->vulnerableAt(te)) continue;
      v += cr->weight * shareIn(wk, mark, stamp, w, te - 0.05f, te + 0.35f);
    }
    if (blocksOut) *blocksOut = static_cast<int>(blocks.size());
    return v;
  };

  // Followers that blink show up again anywhere in the left half of the level, also across
  // the one way out of a bomb's reach. Among a crowd of them a place for a bomb there is
  // worth less: the hero keeps to the right half, where only what walks can come, and the
  // followers walk into its blasts on their way over.
  bool blinkersLeft = false;
  if (crowd_)
    for (const Creature& cr : w.creatures)
      blinkersLeft = blinkersLeft || (cr.target && cr.blinks && cr.follower);
  const int middle = w.x0 + w.w / 2;
  auto blinkZone = [&](Cell c) { return blinkersLeft && c.x < middle ? kBlinkZoneCost : 0.0f; };
  float hereWorth = 0.0f;
  int hereBlocks = 0;
  const bool mayPlant = w.freeBombs > 0 && !w.bomb[w.at(cur)];
  const float blockBonus = portalHunt ? 0.3f : wantsPower ? 0.12f : 0.03f;
  if (goals.empty()) {
    float bestV = -1.0f;
    // The most a bomb within reach is worth for creatures alone, blocks aside.
    float huntV = -1.0f;
    Cell bestC = cur;
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (reach[i] < 0) continue;
      const Cell c = w.cellAt(i);
      const float ta = static_cast<float>(reach[i]) * cellTime;
      int blocks = 0;
      float v = bombWorth(c, ta, &blocks);
      huntV = std::max(huntV, v);
      v += blockBonus * static_cast<float>(blocks);
      v -= 0.006f * static_cast<float>(reach[i]);
      if (w.room[i] < 5 && w.contact[i] < 5.0f) v -= 0.15f;
      v -= blinkZone(c);
      if (c == cur) {
        hereWorth = v;
        hereBlocks = blocks;
      }
      if (v > bestV) {
        bestV = v;
        bestC = c;
      }
    }
    // Keep to the chosen place unless a clearly better one shows.
    if (hasGoal_ && w.in(goal_) && reach[w.at(goal_)] >= 0 && now - goalSince_ < 4.0f) {
      const float ta = static_cast<float>(reach[w.at(goal_)]) * cellTime;
      int blocks = 0;
      const float kept = bombWorth(goal_, ta, &blocks) + blockBonus * static_cast<float>(blocks) -
                         0.006f * static_cast<float>(reach[w.at(goal_)]) - blinkZone(goal_);
      if (kept * 1.25f + 0.02f >= bestV) bestC = goal_;
    }
    if (!hasGoal_ || !(bestC == goal_)) {
      goal_ = bestC;
      hasGoal_ = true;
      goalSince_ = now;
    }
    goals.push_back(goal_);
    why = "bomb place";
    // Followers come first on an ordinary level: none within reach of a bomb, it breaks
    // through to them (they come the rest of the way themselves) rather than breaking every
    // block about it for power-ups the clock has no time for.
    bool followerLeft = false;
    for (const Creature& cr : w.creatures) followerLeft = followerLeft || (cr.target && cr.follower);
    const bool hunt = foreseeFollowers_ && !w.boss && followerLeft && huntV < 0.04f;
    if (bestV < 0.04f || hunt) {
      // Nothing worth a bomb within reach: go and find the creatures.
      std::vector<Cell> near;
      for (const Creature& cr : w.creatures) {
        if (!cr.target) continue;
        const Cell at = cellOf(cr.pos);
        for (int dx = -4; dx <= 4; ++dx)
          for (int dy = -4; dy <= 4; ++dy) {
            const int d = std::abs(dx) + std::abs(dy);
            const Cell c{at.x + dx, at.y + dy};
            // Among blinkers it waits for them on the right half: they come over themselves.
            if (d >= 2 && d <= 4 && w.in(c) && !w.blocked(c) && blinkZone(c) == 0.0f) near.push_back(c);
          }
      }
      if (!near.empty()) {
        goals = near;
        why = "approach";
      }
    }
  }
  // With the last few creatures left and the clock running short, one shut in by blocks
  // would wait there for the rest of it: break through to it rather than on for power-ups.
  // (Among a crowd of followers the hunt above does that already; sooner than that, the
  // one let out is more often the hero's end than its kill.)
  bool shutIn = false;
  if (!foreseeFollowers_ && !w.boss && why == "bomb place") {
    int left = 0;
    for (const Creature& cr : w.creatures) {
      shutIn = shutIn || (cr.target && cr.enclosed);
      left += cr.target ? 1 : 0;
    }
    // The clock as the screen shows it.
    int secondsLeft = game::BaseStatistic::kCampaignSeconds;
    if (engine::GameObject* o = scene.findWithTag("Statistic"))
      if (auto* clock = o->getComponent<game::BaseStatistic>()) secondsLeft = clock->_timeInSec;
    shutIn = shutIn && left <= kFewLeft && secondsLeft <= kClockShort;
  }
  if (shutIn) why = "approach";
  auto toGoal = distanceTo(w, goals);
  if (why == "approach" && (shutIn || toGoal[w.at(cur)] == std::numeric_limits<int>::max())) {
    // Blocks stand between: break the one on the shortest way through them.
    std::vector<int> through(w.size(), std::numeric_limits<int>::max());
    std::deque<Cell> todo;
    for (const Creature& cr : w.creatures)
      if (cr.target && (!shutIn || cr.enclosed) && w.in(cellOf(cr.pos))) {
        through[w.at(cellOf(cr.pos))] = 0;
        todo.push_back(cellOf(cr.pos));
      }
    while (!todo.empty()) {
      const Cell c = todo.front();
      todo.pop_front();
      for (Cell d : kSteps) {
        const Cell m = c + d;
        if (!w.in(m) || w.wall[w.at(m)]) continue;
        const int nd = through[w.at(c)] + (w.block[w.at(m)] ? 4 : 1);
        if (nd < through[w.at(m)]) {
          through[w.at(m)] = nd;
          todo.push_back(m);
        }
      }
    }
    Cell bestSpot = cur;
    int bestThrough = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (reach[i] < 0) continue;
      std::vector<Cell> blocks;
      blastCells(w, w.cellAt(i), w.heroRange, nullptr, &blocks);
      for (Cell b : blocks)
        if (through[w.at(b)] < bestThrough) {
          bestThrough = through[w.at(b)];
          bestSpot = w.cellAt(i);
        }
    }
    if (bestThrough < std::numeric_limits<int>::max()) {
      goals = {bestSpot};
      why = "breach";
      toGoal = distanceTo(w, goals);
    }
  }

  // A bomb here, if it is worth it and there is a way out of its reach.
  // Followers near: a bomb may be a trap, laid so that their way to the hero crosses its
  // blast when it goes off.
  bool trapMay = false;
  if (followers && mayPlant && why != "portal") {
    const auto cells = blastCells(w, cur, w.heroRange);
    const bool overPortal = w.portal && std::find(cells.begin(), cells.end(), *w.portal) != cells.end();
    for (const Creature& cr : w.creatures)
      trapMay = trapMay || (cr.followsField && !overPortal && manhattan(cellOf(cr.pos), cur) <= 9);
  }
  if (mayPlant && (trapMay || why == "bomb place" || why == "approach" || why == "breach")) {
    const float waited = now - goalSince_;
    const float need = cur == goal_ && why == "bomb place" ? (waited > 2.0f ? 0.05f : 0.1f) : 0.3f;
    std::vector<Cell> breaks;
    if (why == "breach") blastCells(w, cur, w.heroRange, nullptr, &breaks);
    const bool worth = why != "portal" && why != "power-up" &&
                       (hereWorth >= need || (why == "breach" && goals.front() == cur && !breaks.empty()));
    if (worth || trapMay) {
      World planted = w;
      planted.bombs.push_back({cur, fuse, w.heroRange, w.heroRemote, 0.0f});
      planted.bomb[planted.at(cur)] = 1;
      // Plan as if even a remote bomb went off on its fuse: the hero keeps out of its reach.
      // Bombs already ticking may set it off much sooner.
      addBombDanger(planted);
      // The bomb bars the creatures' way too.
      addContact(planted);
      addRoom(planted);
      const float until = std::max(horizon, fuse + kBlastLife + 0.3f);
      const Plan out = followers ? surviveChased(planted, w.heroBody, cur, 0.0f, until)
                                 : survive(planted, cur, 0.0f, until);
      if (out.ok && (worth || out.caught >= 0.5f)) {
        keys.plant = true;
        hasGoal_ = false;
        if (!(out.first == cur)) walkTo(cur, out.first);
        char line[96];
        std::snprintf(line, sizeof line, "bomb (worth %.2f, %d blocks, %.1f caught)",
                      static_cast<double>(hereWorth), hereBlocks, static_cast<double>(out.caught));
        thought_ = line;
        return keys;
      }
    }
  }

  // A step: towards the goal, among the steps that keep a way out.
  struct Option {
    Cell to;
    Plan plan;
    float value = -kNever;
  };
  const Option* best = nullptr;
  std::vector<Option> options;
  options.reserve(5);
  auto weigh = [&](World& world) {
    options.clear();
    for (int k = -1; k < 4; ++k) {
      Option o;
      o.to = k < 0 ? cur : cur + kSteps[static_cast<std::size_t>(k)];
      if (k >= 0 && world.blocked(o.to)) continue;
      const float t0 = k < 0 ? 0.0f : cellTime;
      auto safe = followers ? safeFromWanderers : safeAt;
      if (k >= 0 &&
          (!safe(world, cur, 0.0f, 0.5f * cellTime) || !safe(world, o.to, 0.3f * cellTime, cellTime + 0.05f)))
        continue;
      const float until = std::max(horizon, t0 + 1.0f);
      o.plan =
          followers ? surviveChased(world, world.heroBody, o.to, t0, until) : survive(world, o.to, t0, until);
      if (!o.plan.ok) continue;
      const int gd = toGoal[world.at(o.to)];
      o.value = (gd == std::numeric_limits<int>::max() ? -100.0f : -static_cast<float>(gd)) +
                0.15f * std::min(world.contact[world.at(o.to)], 4.0f) +
                0.08f * static_cast<float>(std::min(world.room[world.at(o.to)], 12));
      if (k < 0) o.value += 0.5f;
      // Leading followers into a blast on the way beats any goal.
      o.value += 6.0f * o.plan.caught;
      if (followers) o.value += 0.3f * std::min(o.plan.score, 8.0f);
      options.push_back(o);
    }
  };
  weigh(w);
  if (options.empty()) {
    // No way is safe from every creature that might come: fear only those at hand.
    w.fear = 0.35f;
    weigh(w);
  }
  for (const Option& o : options)
    if (!best || o.value > best->value) best = &o;
  if (!best) {
    // Nothing is safe: away from the nearest creature.
    // Blasts are certain, creatures are not: keep out of what burns soon first.
    auto risk = [&](Cell c) {
      float r = -std::min(w.contact[w.at(c)], 5.0f);
      if (overlaps(w.danger[w.at(c)], 0.0f, 1.2f)) r += 100.0f;
      return r;
    };
    Cell pick = cur;
    float lowest = risk(cur);
    for (Cell d : kSteps) {
      const Cell m = cur + d;
      if (!w.blocked(m) && risk(m) < lowest) {
        lowest = risk(m);
        pick = m;
      }
    }
    if (!(pick == cur)) walkTo(cur, pick);
    std::string line = "cornered at (" + std::to_string(cur.x) + ", " + std::to_string(cur.y) + ")";
    for (const Creature& cr : w.creatures) {
      char part[80];
      std::snprintf(part, sizeof part, "; %s at (%.2f, %.2f) dir %d", cr.name.c_str(),
                    static_cast<double>(cr.pos.x), static_cast<double>(cr.pos.y), cr.dir);
      line += part;
    }
    for (Cell d : kSteps) {
      const Cell m = cur + d;
      char part[64];
      std::snprintf(part, sizeof part, " [%d,%d %s c%.2f d%zu]", m.x, m.y, w.blocked(m) ? "X" : ".",
                    static_cast<double>(w.in(m) ? w.contact[w.at(m)] : -1.0f),
                    w.in(m) ? w.danger[w.at(m)].size() : 0);
      line += part;
    }
    thought_ = line;
    return keys;
  }
  Cell go = best->to;
  // Standing still must outlive what is coming; else take the way out.
  if (go == cur && !(best->plan.first == cur) && !safeAt(w, cur, 0.0f, horizon)) go = best->plan.first;
  if (!(go == cur)) walkTo(cur, go);
  thought_ = why;
  return keys;
}

}  // namespace test_support
