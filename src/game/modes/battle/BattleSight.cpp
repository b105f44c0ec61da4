// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleSight.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/player/Player.h"

namespace game {

// Takes one snapshot of the arena per frame and keeps it for every bot that asks. The first call
// in a frame reads the level, then walks the scene's object tree to collect the living heroes and
// bots, each with the centre it reaches next, and last asks the closing arena for its coming
// cells. Later calls in that frame return at once, so the lists stay unchanged between them.
void BattleSight::refresh() {
  const std::int64_t frame = engine::Time::frameCount();
  if (frame == readAtFrame_) return;
  readAtFrame_ = frame;
  level_.read(scene_);
  players_.clear();
  for (const auto& root : scene_.roots()) visit(*root);
  // Far enough ahead to walk out of the way.
  if (closer_)
    closer_->upcoming(kClosingHorizon, closing_);
  else
    closing_.clear();
}

namespace {

// Where a walker at `at` on `heading` can turn next: the centre ahead of it in its own
// cell, or, past that, the next cell's.
void onTheWay(BattleSight::SeenPlayer& seen, engine::Vec2 at, int heading) {
  seen.cell = planner::cellOf(at);
  seen.next = seen.cell;
  seen.toNext = 0.0f;
  // Any other heading has no step in kSteps; such a walker keeps its own cell as the next one,
  // with no time to go.
  if (heading < 0 || heading >= 4) return;
  const planner::Cell step = planner::kSteps[static_cast<std::size_t>(heading)];
  const engine::Vec2 centre = planner::centreOf(seen.cell);
  const float ahead =
      (centre.x - at.x) * static_cast<float>(step.x) + (centre.y - at.y) * static_cast<float>(step.y);
  // The small margin counts a walker standing on its centre as past it.
  const bool past = ahead <= 0.02f;
  if (past) seen.next = seen.cell + step;
  // At speed 2, a walker 0.3 past its centre has 0.7 to go, so 0.35 seconds. The floor on speed
  // keeps the division from blowing up.
  seen.toNext = (past ? ahead + 1.0f : ahead) / std::max(0.5f, seen.speed);
}

}  // namespace

void BattleSight::visit(const engine::GameObject& o) {
  if (o.isDestroyed()) return;
  if (o.tag == "Player") {
    if (const Player* hero = o.getComponent<Player>()) {
      const engine::Animator* a = hero->animator;
      if (!a || !a->getBool("isDeath")) {
        // The speed must be set before onTheWay, which divides by it.
        SeenPlayer seen{{}, hero->playerNumber, hero->speed, true, {}, 0.0f};
        onTheWay(seen, o.transform().position() - engine::Vec2{0.0f, Player::kFootOffset},
                 static_cast<int>(hero->direction));
        players_.push_back(seen);
      }
      return;
    }
  }
  if (o.tag == "EnemyAI") {
    if (const BattleDetonaut* bot = o.getComponent<BattleDetonaut>()) {
      if (!bot->isDead()) {
        SeenPlayer seen{{}, bot->playerNumber, bot->speed, false, {}, 0.0f};
        onTheWay(seen, o.transform().position(), bot->direction);
        players_.push_back(seen);
      }
      return;
    }
  }
  for (const auto& child : o.children()) visit(*child);
}

}  // namespace game
