// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/ending/CampaignEnding.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/modes/SceneController.h"
#include "game/persistence/Session.h"
#include "game/ui/NavInput.h"

namespace game {

// Fills in the result texts from the session, then moves the credits column by elapsed time until
// it has gone far enough or the player presses something. Both ways out meet in one method that
// marks the screen as left, clears the session's ending flag and loads the menu. The label and
// roll references may be unset: their part is skipped, and the timing still leads to the menu.
const std::array<CampaignEnding::StageCredit, 8>& CampaignEnding::credits() {
  static const std::array<StageCredit, 8> table{{
      {"Stage 1  -  The Town", "Arion"},
      {"Stage 2  -  The Meadow", "Baburuzu"},
      {"Stage 3  -  The River Docks", "Spidfire"},
      {"Stage 4  -  The Deep Forest", "WrapMan"},
      {"Stage 5  -  The Volcano", "the Evil Detonauts, Red and Yellow"},
      {"Stage 6  -  The Castle Gate", "BlackDetonaut"},
      {"Stage 7  -  The Castle Halls", "WrapMan, with Spidfire, WrapMan and BlackDetonaut the lesser"},
      {"Stage 8  -  The Throne Room", "BlackDetonaut, Baburuzu and the Evil Detonauts, Green and White"},
  }};
  return table;
}

std::string CampaignEnding::timeText(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  // 3723 seconds give 1, 2 and 3, shown as "1:02:03"; 754 give "12:34", the hour being dropped
  // when it is zero. Negative input counts as 0 and shows "0:00".
  const std::int32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](std::int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

void CampaignEnding::start() {
  if (auto* l = score.get())
    l->text = "Final score " + std::to_string(Session::get().campaignEnd.finalScore) + "     Best " +
              std::to_string(Session::get().campaignEnd.bestScore);
  if (auto* l = time.get()) l->text = "Time played " + timeText(Session::get().campaignEnd.secondsPlayed);
  engine::Trace::event("ending_shown", {{"score", Session::get().campaignEnd.finalScore},
                                        {"best", Session::get().campaignEnd.bestScore},
                                        {"seconds", Session::get().campaignEnd.secondsPlayed}});
  // The column's starting height is kept so that update can set an absolute position from the
  // elapsed time instead of adding up small moves.
  if (auto* r = roll.get())
    if (auto* rect = r->getComponent<engine::UiPlacement>()) *rollStart_ = rect->anchoredPosition().y;
}

void CampaignEnding::update() {
  // Once leaving has begun, later frames must not trace or load the menu a second time.
  if (*left_) return;
  // The first frame's keys are the ones that passed the portal.
  if (*shown_ > 0.2f && anyPressThisFrame()) {
    leave("ending_skipped");
    return;
  }
  *shown_ += engine::Time::unscaledDeltaTime();
  // Negative while the victory screen stands. After 10 seconds it is (10 - 4) * 70 = 420 units.
  const float rolled = (*shown_ - kVictorySeconds) * kRollSpeed;
  if (rolled > 0.0f)
    if (auto* r = roll.get())
      if (auto* rect = r->getComponent<engine::UiPlacement>())
        rect->setAnchoredPosition({rect->anchoredPosition().x, *rollStart_ + rolled});
  // With the default length of 1200 the roll takes about 17.1 seconds, so the screen ends by
  // itself after about 21.
  if (rolled > rollLength) leave("ending_finished");
}

void CampaignEnding::leave(const char* why) {
  *left_ = true;
  engine::Trace::event(why, {});
  // Cleared on the skipped and the finished way alike, before the menu is loaded.
  Session::get().campaignEnd.reached = false;
  engine::SceneManager::loadScene(SceneController::kMenuScene);
}

}  // namespace game
