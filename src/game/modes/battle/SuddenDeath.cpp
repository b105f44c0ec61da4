// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/SuddenDeath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/tilemap/Tilemap.h"
#include "game/grid/GameMap.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/modes/battle/BattleSight.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"

namespace game {

namespace {

// Counts seconds of play and, once enough have passed, turns a planned list of cell groups into
// walls. The first update that finds the tile map plans the groups; later updates work out from
// the clock how many are due and close them in order, so the number closed so far is the whole
// progress. Closing a cell sets the tile and the grid first, then removes what stands there. The
// same plan and clock answer which cells come next, so forecast and walls can't drift apart.
engine::Vec3i cellUnder(const engine::Tilemap& walls, engine::Vec2 p) { return walls.worldToCell(p); }

}  // namespace

// The subscription captures this component and BattleSight is handed a bare pointer to it;
// onDestroy undoes both, so neither outlives the component.
void SuddenDeath::start() {
  if (auto* s = scene()) s->service<BattleSight>().followClosing(this);
  *state_ = GameStateStream::getStream().subscribe(
      [this](const GameState& s) { *counting_ = s == GameState::GAMEPLAY; });
}

void SuddenDeath::onDestroy() {
  state_->dispose();
  if (auto* s = scene())
    if (auto* sight = s->findService<BattleSight>()) sight->followClosing(nullptr);
}

// Groups are indexed by time: group g falls g half seconds after the start, which update and
// upcoming both rely on.
void SuddenDeath::planOrder(engine::Tilemap& walls) {
  auto& steps = *steps_;
  steps.clear();
  const engine::CellBounds b = walls.cellBounds();
  // The tile in the lowest corner of the bounds serves as the falling wall, so that corner has to
  // hold a wall when the plan is made.
  if (!*wall_) *wall_ = walls.getTile(b.min);
  // Inside the outer walls.
  for (int k = 0;; ++k) {
    // The upper bounds lie one past the last cell, hence the 2. With x from 0 to 21 and y from 0
    // to 13, ring 0 spans x 1 to 19 and y 1 to 11; ring 5 is the single row y 6, x 6 to 14, and
    // ring 6 ends the loop.
    const int xa = b.xMin() + 1 + k, xb = b.xMax() - 2 - k;
    const int ya = b.yMin() + 1 + k, yb = b.yMax() - 2 - k;
    if (xa > xb || ya > yb) break;
    std::vector<std::vector<engine::Vec3i>> fronts;
    if (xa == xb || ya == yb) {
      // The last line: one front along it.
      std::vector<engine::Vec3i> line;
      for (int x = xa; x <= xb; ++x)
        for (int y = yb; y >= ya; --y) line.push_back({x, y, 0});
      fronts.push_back(std::move(line));
    } else {
      // From the four corners, clockwise: along the top, down the right, along the bottom,
      // up the left.
      std::vector<engine::Vec3i> top, right, bottom, left;
      // Each side stops one cell short of the next side's first corner, so no cell is listed
      // twice. In ring 0 of that example the top has 18 cells and the right side 10.
      for (int x = xa; x < xb; ++x) top.push_back({x, yb, 0});
      for (int y = yb; y > ya; --y) right.push_back({xb, y, 0});
      for (int x = xb; x > xa; --x) bottom.push_back({x, ya, 0});
      for (int y = ya; y < yb; ++y) left.push_back({xa, y, 0});
      fronts = {top, right, bottom, left};
    }
    std::size_t longest = 0;
    for (const auto& f : fronts) longest = std::max(longest, f.size());
    for (std::size_t j = 0; j < longest; ++j) {
      std::vector<engine::Vec3i> group;
      // Cells that already hold a tile are left out, yet a group that ends up empty is still
      // stored and takes its half second, which keeps the later groups on time.
      for (const auto& f : fronts)
        if (j < f.size() && !walls.hasTile(f[j])) group.push_back(f[j]);
      steps.push_back(std::move(group));
    }
  }
}

void SuddenDeath::update() {
  engine::Tilemap* walls = gameObject().getComponent<engine::Tilemap>();
  if (!walls) return;
  // Planned once every start has run: the arena builder has made its blocks objects.
  if (!*planned_) {
    *planned_ = true;
    planOrder(*walls);
  }
  if (!*counting_) return;
  // True up to the frame that crosses the start time, so the trace event goes out once.
  const bool before = *played_ < kStartSeconds;
  *played_ += engine::Time::deltaTime();
  if (*played_ < kStartSeconds) return;
  if (before) engine::Trace::event("sudden_death_started", {{"steps", static_cast<int>(steps_->size())}});
  // The first group is due at the start itself. At 181.2 seconds, 1.2 / 0.5 floors to 2, so 3
  // groups are due; after a long frame the loop below catches up on several.
  const auto due = static_cast<std::size_t>(std::floor((*played_ - kStartSeconds) / kStepSeconds)) + 1;
  while (*done_ < due && *done_ < steps_->size()) {
    for (const engine::Vec3i& cell : (*steps_)[*done_]) close(cell);
    ++*done_;
  }
  // Whatever was crushed there gives its cell back to the grid as it goes: the wall stays.
  for (std::size_t g = *done_ >= 2 ? *done_ - 2 : 0; g < *done_; ++g)
    for (const engine::Vec3i& cell : (*steps_)[g]) GameMap::UpdateMap(walls->getCellCenterWorld(cell), u'+');
}

void SuddenDeath::close(engine::Vec3i cell) {
  engine::Tilemap* walls = gameObject().getComponent<engine::Tilemap>();
  engine::Scene* s = scene();
  // The plan is made early, so a cell may have gained a tile since; it is then left alone along
  // with whatever is in it.
  if (!walls || !s || walls->hasTile(cell)) return;
  walls->setTile(cell, *wall_);
  GameMap::UpdateMap(walls->getCellCenterWorld(cell), u'+');

  const bool client = Session::mode() == GameModeState::CLIENT_MULTIPLAYER;
  for (const char* tag : {"Destructible Block", "Bomb", "Boost"})
    for (engine::GameObject* o : s->findGameObjectsWithTag(tag))
      if (cellUnder(*walls, o->transform().position()) == cell) s->destroy(*o);
  for (engine::GameObject* o : s->findGameObjectsWithTag("Player")) {
    auto* hero = o->getComponent<Player>();
    // The player's position is offset from the cell its body occupies, so the foot offset is taken
    // off before the lookup.
    const engine::Vec2 body = o->transform().position() - engine::Vec2{0.0f, Player::kFootOffset};
    if (!hero || cellUnder(*walls, body) != cell) continue;
    // In multiplayer another device's hero is skipped here.
    if (Session::mode() != GameModeState::SINGLEPLAYER && !hero->isTheMainPlayer) continue;
    // Cleared before the death is carried out, so an earlier hit isn't credited with it.
    hero->lastHitBy = 0;
    hero->DestroyGameObject();
  }
  for (engine::GameObject* o : s->findGameObjectsWithTag("EnemyAI")) {
    auto* bot = o->getComponent<BattleDetonaut>();
    // A bot that is already dying is passed over, so it doesn't die or report its death twice.
    if (!bot || client || bot->isDead() || cellUnder(*walls, o->transform().position()) != cell) continue;
    bot->DestroyGameObject(0);
    if (Session::mode() == GameModeState::SERVER_MULTIPLAYER) bot->sendDeath();
  }
}

void SuddenDeath::upcoming(float horizon, std::vector<Closing>& out) const {
  out.clear();
  for (std::size_t g = *done_; g < steps_->size(); ++g) {
    // At 181.2 seconds with 3 groups closed, group 3 is 180 + 1.5 - 181.2 = 0.3 seconds away.
    // Times grow with g, so the first group past the horizon ends the search.
    const float in = kStartSeconds + static_cast<float>(g) * kStepSeconds - *played_;
    if (in > horizon) break;
    for (const engine::Vec3i& cell : (*steps_)[g]) out.push_back({cell, std::max(0.0f, in)});
  }
}

}  // namespace game
