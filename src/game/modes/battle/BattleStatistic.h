// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics panel of the battle scene, on the object tagged "Statistic": one life
// counter per player and a 3:00 clock. The clock ends nothing; a match ends by the rules
// of BattleController. In a two-device battle the host starts the client's clock with
// TIMER_SYNC and both sides send GAME_SYNC every 5 seconds.
//
// The scene assembly sets the five entries: `player1_life` and `player2_life` are the
// life labels' objects of players 1 and 2, `player3` to `player5` the entries of players 3
// to 5, whose first child holds the life label. Heroes show their lives through
// setLife(life, playerNumber); bots show 1 while they play and 0 once they are out.
#include <array>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/modes/BaseStatistic.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

namespace game {

class BattleStatistic : public engine::ComponentOf<BattleStatistic, BaseStatistic> {
 public:
  static constexpr std::int32_t kBattleSeconds = 180;

  engine::ObjectRef player1_life;
  engine::ObjectRef player2_life;
  engine::ObjectRef player3;
  engine::ObjectRef player4;
  engine::ObjectRef player5;
  /// The life labels of players 1 to 5.
  std::array<engine::ComponentRef<engine::Label>, 5> players_life;

  /// Shows `life` (or "9" from 10 up) on the counter of player `playerNumber` (1 to 5).
  void setLife(std::int32_t life, std::int32_t playerNumber);
  /// Shows one entry per player of the match: hides player3 with at most 2 players,
  /// player4 with at most 3, player5 with at most 4.
  void SetPlayers();

  /// The panel of `scene`, or nullptr.
  static BattleStatistic* of(engine::Scene* scene);

  void start() override;
  void onDestroy() override;

 private:
  engine::Sequence battleClock();
  void startClock();
};

}  // namespace game
