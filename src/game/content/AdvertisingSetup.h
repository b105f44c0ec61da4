// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's advertising settings: the unit the interstitials between levels load
// (`interstitialUnitId`), the unit of the rewarded card that buys a life or a spin
// (`rewardedUnitId`), and the house adverts the local provider shows on its
// interstitial cards, since it has no network's adverts to show.
#include <string>
#include <vector>

namespace game {

struct AdvertisingSetup {
  static constexpr const char* interstitialUnitId = "detonaut-local/interstitial-1";
  static constexpr const char* rewardedUnitId = "detonaut-local/rewarded-1";

  static std::vector<std::string> houseAdverts();
  /// Hands the unit ids and the adverts to the provider and leaves its other settings
  /// (timings, failing loads) as they are. At start-up, and after Advertising::reset().
  static void install();
};

}  // namespace game
