// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/CampaignStatistic.h"

#include "engine/ui/Label.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"

namespace game {

// Keeps the campaign's score and best score in the session and on their labels, which the setters
// write together. At start the labels are looked up before the stored record is read, because the
// setters write into them, and the countdown is handed to followMatchClock as a callback.
void CampaignStatistic::setScore(std::int32_t value) {
  Session::get().points = value;
  if (auto* label = scoreText.get()) label->text = std::to_string(value);
  if (value > Session::get().bestPoints) setBestScore(value);
}

std::int32_t CampaignStatistic::getScore() const { return numberOn(scoreText.get()); }

void CampaignStatistic::setBestScore(std::int32_t value) {
  Session::get().bestPoints = value;
  if (auto* label = bestScoreText.get()) label->text = std::to_string(value);
}

std::int32_t CampaignStatistic::getBestScore() const { return Session::get().bestPoints; }

void CampaignStatistic::startClock() { startSequence(campaignClock()); }

void CampaignStatistic::start() {
  baseStart();
  if (auto* o = score.get()) scoreText = o->getComponentInChildren<engine::Label>(true);
  if (auto* o = bestScore.get()) bestScoreText = o->getComponentInChildren<engine::Label>(true);

  followMatchClock([this] { startClock(); });

  data = Save::getSave(SaveKeys::playerKey(Session::get().saveSlot, 1));
  // A stored score above the session's best raises the best here for a moment; the next call then
  // sets it to the stored best.
  setScore(data.points);
  setBestScore(data.bestPoints);
}

void CampaignStatistic::onDestroy() {
  UnSubStreams();
  stopMatchClock();
}

}  // namespace game
