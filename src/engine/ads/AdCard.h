// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a full-screen advertisement shows while it plays. The provider only keeps
// this state; whoever draws the screen paints it over the game and sends a click
// or the back key to Advertising::skipShowing().
#include <string>

namespace engine::ads {

enum class AdFormat { Interstitial, Rewarded };

struct AdCard {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::string title;
  std::string text;
  /// Label of the button that ends the card early.
  std::string skipLabel;
  float totalSeconds = 0.0f;
  /// Real seconds until the card closes itself (rewarded: until the reward is earned).
  float secondsLeft = 0.0f;
};

}  // namespace engine::ads
