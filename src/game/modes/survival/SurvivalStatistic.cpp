// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalStatistic.h"

#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/modes/survival/SurvivalRanking.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/GameStateStream.h"

namespace game {

namespace {

// Runs the survival panel: it resets the session score, shows the saved best and keeps score,
// place and clock current. New points enter through setScore, which stores a new best score first
// and then hands the value to SetPlace, which stores a better place in the same record.
// Separately, update polls the score each frame and turns reached thresholds into bricks.
std::string survivalKey() { return SaveKeys::playerKey(SaveKeys::SURVIVAL, 1); }

}  // namespace

SurvivalStatistic* SurvivalStatistic::Instance() {
  engine::GameObject* o = engine::SceneManager::activeScene().findWithTag("Statistic");
  return o ? o->getComponent<SurvivalStatistic>() : nullptr;
}

void SurvivalStatistic::start() {
  baseStart();
  if (auto* o = score.get()) scoreText = o->getComponentInChildren<engine::Label>(true);
  if (auto* o = bestScore.get()) bestScoreText = o->getComponentInChildren<engine::Label>(true);
  if (auto* o = place.get()) place_txt = o->getComponentInChildren<engine::Label>(true);
  setClock("00:00");
  // Every game starts from nothing; only the best score and place carry over.
  Session::get().points = 0;
  if (auto* label = scoreText.get()) label->text = std::to_string(0);
  SetDataFromSave();
  *state = GameStateStream::getStream()
               .filter([](const GameState& s) { return s == GameState::GAMEPLAY; })
               .first()
               .subscribe([this](const GameState&) {
                 // first() lets a single GAMEPLAY through, so returning to play after a pause does
                 // not start a second clock.
                 gameIsSTART = true;
                 startSequence(countUpClock());
               });
}

void SurvivalStatistic::SetDataFromSave() {
  data = Save::getSave(survivalKey());
  setBestScore(data.bestPoints);
  // The record's points field holds a place here, and zero means none is stored. With bestPlace
  // left at 0, no place could pass the test in SetPlace.
  bestPlace = data.points > 0 ? data.points : SurvivalRanking::kLastPlace;
  if (auto* label = place_txt.get()) label->text = std::to_string(SurvivalRanking::kLastPlace);
}

void SurvivalStatistic::setScore(std::int32_t value) {
  Session::get().points = value;
  if (auto* label = scoreText.get()) label->text = std::to_string(value);
  // The number on the label is what gets compared, so SetDataFromSave has to fill it before scores
  // arrive.
  if (value >= 0 && numberOn(bestScoreText.get()) < value) {
    setBestScore(value);
    // Read afresh so that only bestPoints changes and the stored place is written back as it
    // stands.
    data = Save::getSave(survivalKey());
    data.bestPoints = value;
    if (Save::setSave(survivalKey(), data))
      engine::Trace::event("survival_best_stored", {{"bestScore", value}});
  }
  SetPlace(value);
}

void SurvivalStatistic::SetPlace(std::int32_t value) {
  const std::int32_t placeNow = SurvivalRanking::placeOf(value);
  if (auto* label = place_txt.get()) label->text = std::to_string(placeNow);
  if (placeNow >= bestPlace) return;
  bestPlace = placeNow;
  data = Save::getSave(survivalKey());
  data.points = placeNow;
  if (Save::setSave(survivalKey(), data)) engine::Trace::event("survival_best_stored", {{"place", placeNow}});
}

void SurvivalStatistic::update() {
  if (getScore() < pointsToCreateBrick) return;
  SurvivalTileMap* arena = tileMap.get();
  // No arena yet, or no free cell this frame: the threshold stays and is tried again.
  if (!arena || !arena->CreateBrick()) return;
  constexpr std::int32_t kLimit = std::numeric_limits<std::int32_t>::max();
  // A frame makes at most one brick: a jump from 0 to 500 points uses up 100, 200 and 400 one
  // frame at a time and leaves 800. Past half the int32 range the threshold sticks at the maximum,
  // because doubling 1677721600 would overflow.
  pointsToCreateBrick = pointsToCreateBrick > kLimit / 2 ? kLimit : pointsToCreateBrick * 2;
}

engine::Sequence SurvivalStatistic::countUpClock() {
  // Counts on through a pause too: it measures how long the game has lasted.
  setTime(0);
  for (;;) {
    setClock(clockTextOf(_timeInSec));
    ++_timeInSec;
    co_await engine::waitSeconds(1.0f);
  }
}

void SurvivalStatistic::onDestroy() { CampaignStatistic::onDestroy(); }

}  // namespace game
