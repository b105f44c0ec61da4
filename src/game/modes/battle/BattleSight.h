// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the battle's bots see of the arena: the level sight (grid, bombs, blasts,
// power-ups), the cells the closing arena walls up next, and every player still in the match, heroes and
// bots, read once a frame for all of them (the first bot to look in a frame reads it). A service of the
// battle scene.
#include <cstdint>
#include <vector>

#include "engine/core/SceneService.h"
#include "game/modes/battle/SuddenDeath.h"
#include "game/planner/LevelSight.h"

namespace game {

class BattleSight : public engine::SceneService {
 public:
  explicit BattleSight(engine::Scene& scene) : scene_(scene) {}
  /// Seconds ahead the bots look at the closing arena.
  static constexpr float kClosingHorizon = 4.0f;

  struct SeenPlayer {
    planner::Cell cell;
    std::int32_t number = 0;
    float speed = 3.0f;
    bool hero = false;
    /// The cell whose centre it reaches next, and in how many seconds.
    planner::Cell next;
    float toNext = 0.0f;
  };

  /// Reads the arena unless it was read in this frame already.
  void refresh();

  const planner::LevelSight& level() const { return level_; }
  const std::vector<SeenPlayer>& players() const { return players_; }
  /// Cells the closing arena will wall up within the next seconds (SuddenDeath).
  const std::vector<SuddenDeath::Closing>& closing() const { return closing_; }

  /// The closing arena of the scene (SuddenDeath registers itself), or none.
  void followClosing(const SuddenDeath* closer) { closer_ = closer; }

 private:
  void visit(const engine::GameObject& object);

  engine::Scene& scene_;
  planner::LevelSight level_;
  std::vector<SeenPlayer> players_;
  std::vector<SuddenDeath::Closing> closing_;
  const SuddenDeath* closer_ = nullptr;
  std::int64_t readAtFrame_ = -1;
};

}  // namespace game
