// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advertising platform: settings, start-up, and the one card on screen.
//
// The provider runs itself from the frame loop: while a load is pending or a card is
// on screen it advances once per frame, in the main-thread queue phase, by the frame's
// unscaled time (so cards play on while the game is paused). Programs without the frame
// loop call tick() themselves.
#include <optional>

#include "engine/ads/AdCard.h"
#include "engine/ads/AdsSettings.h"

namespace engine::ads {

class Advertising {
 public:
  /// Starts the platform with the settings given before (or the defaults). Loading works
  /// without it too, as with network SDKs; the first load then starts the platform.
  static void initialize();
  static void initialize(const AdsSettings& settings);
  static bool isInitialized();
  /// Replaces the settings; loads already pending keep the settings they started with.
  static void setSettings(const AdsSettings& settings);
  static const AdsSettings& settings();

  /// The card on screen, or nothing.
  static std::optional<AdCard> showing();
  static bool isShowing();
  /// Ends the card on screen early (the skip / close button, the back key).
  static void skipShowing();

  /// Moves pending loads and the card on screen on by `realSeconds`. Main thread only.
  static void tick(float realSeconds);

  /// Forgets every ad, the card on screen and the settings (tests). Events already posted
  /// are dropped.
  static void reset();
};

}  // namespace engine::ads
