#include "game/modes/CampaignStatistic.h"

#include <chrono>

#include "engine/rx/IntervalTimer.h"
#include "engine/ui/Label.h"
#include "game/modes/StatisticController.h"
#include "game/multiplayer/DetonautDTO.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

void CampaignStatistic::setScore(std::int32_t value) {
  StatisticController::points = value;
  if (auto* label = scoreText.get()) label->text = std::to_string(value);
  if (value > StatisticController::bestPoints) setBestScore(value);
}

std::int32_t CampaignStatistic::getScore() const { return numberOn(scoreText.get()); }

void CampaignStatistic::setBestScore(std::int32_t value) {
  StatisticController::bestPoints = value;
  if (auto* label = bestScoreText.get()) label->text = std::to_string(value);
}

std::int32_t CampaignStatistic::getBestScore() const { return StatisticController::bestPoints; }

void CampaignStatistic::startClock() { startSequence(campaignClock()); }

void CampaignStatistic::start() {
  baseStart();
  if (auto* o = score.get()) scoreText = o->getComponentInChildren<engine::Label>(true);
  if (auto* o = bestScore.get()) bestScoreText = o->getComponentInChildren<engine::Label>(true);

  // The keep-alive only says something in a two-device game; a single device sends nothing.
  const GameModeState mode = GameModeStream::GameMode;
  if (mode != GameModeState::SINGLEPLAYER) {
    *syncGame = engine::rx::IntervalTimer::interval(std::chrono::milliseconds(kKeepAliveMilliseconds))
                    .subscribe([mode](const long&) {
                      if (mode == GameModeState::CLIENT_MULTIPLAYER)
                        ClientStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
                      else
                        ServerStateStream::send(DetonautDTO(GameInfo::GAME_SYNC));
                    });
  }

  if (mode == GameModeState::CLIENT_MULTIPLAYER) {
    *timerStream =
        NetworkStateStream::getTimer().observeOnMainThread().subscribe([this](const std::int32_t&) {
          stopAllSequences();
          startClock();
        });
  } else {
    *state = GameStateStream::getStream()
                 .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
                 .first()
                 .subscribe([this, mode](const GameState&) {
                   if (mode == GameModeState::SERVER_MULTIPLAYER)
                     ServerStateStream::send(DetonautDTO(GameInfo::TIMER_SYNC));
                   startClock();
                 });
  }

  data = Save::getSave(SaveKeys::playerKey(GameModeStream::saveMode, 1));
  setScore(data.points);
  setBestScore(data.bestPoints);
}

void CampaignStatistic::onDestroy() {
  UnSubStreams();
  timerStream->dispose();
  state->dispose();
  syncGame->dispose();
}

}  // namespace game
