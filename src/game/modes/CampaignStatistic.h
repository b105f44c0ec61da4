// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign's statistics panel: lives, the 4:00 clock, the score and the best score.
// On a two-device game it keeps the connection alive (GAME_SYNC every 5 s) and the host
// starts the client's clock with TIMER_SYNC.
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/modes/BaseStatistic.h"
#include "game/persistence/PlayerData.h"

namespace game {

class CampaignStatistic : public engine::ComponentOf<CampaignStatistic, BaseStatistic> {
 public:
  engine::ObjectRef score;
  engine::ObjectRef bestScore;
  engine::ComponentRef<engine::Label> scoreText;
  engine::ComponentRef<engine::Label> bestScoreText;
  /// The record saveMode + "/player1", read when the panel starts.
  PlayerData data;
  std::int32_t m_nCounter = 0;
  bool isSpawnEnemies = false;

  /// The running score: Session.points, the label, and the best score when beaten.
  void setScore(std::int32_t score);
  /// The score label read as a number.
  std::int32_t getScore() const;
  void setBestScore(std::int32_t score);
  std::int32_t getBestScore() const;

  void start() override;
  void onDestroy() override;

 private:
  void startClock();
};

}  // namespace game
