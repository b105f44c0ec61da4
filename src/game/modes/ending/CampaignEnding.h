// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign's ending, after the portal of "Stage 8-8": a short victory screen with the
// final score, the best score and the time played, then a roll of the eight stages and
// their bosses scrolling up the screen, then the menu ("MenuGame"). Any key, click or pad
// button skips to the menu at once. The records have already started over (the last
// portal's rule), the best score kept.
//
// Lives on the ending scene's canvas (EndingScene); `roll` is the column that scrolls.
// Trace: "ending_shown" (score, best, seconds), then "ending_skipped" or "ending_finished".
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
class Label;
}

namespace game {

class CampaignEnding : public engine::ComponentOf<CampaignEnding> {
 public:
  /// Seconds the victory screen stands before the roll starts.
  static constexpr float kVictorySeconds = 4.0f;
  /// Screen units a second the roll moves up.
  static constexpr float kRollSpeed = 70.0f;
  /// The stages and who guards each, as the roll shows them.
  struct StageCredit {
    std::string_view stage;
    std::string_view bosses;
  };
  static const std::array<StageCredit, 8>& credits();

  engine::ComponentRef<engine::Label> score;
  engine::ComponentRef<engine::Label> time;
  engine::ObjectRef roll;
  /// How far the roll has to travel before the menu.
  float rollLength = 1200.0f;

  /// "1:02:03" or "12:34".
  static std::string timeText(std::int32_t seconds);

  void start() override;
  void update() override;

 private:
  void leave(const char* why);
  engine::Runtime<float> shown_;
  engine::Runtime<float> rollStart_;
  engine::Runtime<bool> left_;
};

}  // namespace game
