// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the local advertising provider behaves. There is no advertising network to
// reach, so the provider plays cards of its own with the events a network SDK has;
// these settings decide the unit ids, the timings and whether loading fails.
// The program hands in its own unit ids and advert texts at start-up; the defaults here
// name no program.
#include <string>
#include <vector>

namespace engine::ads {

struct AdsSettings {
  /// Unit id an interstitial must be loaded with; a load with another id fails.
  std::string interstitialUnitId = "local/interstitial";
  /// Unit id the rewarded card must be loaded with.
  std::string rewardedUnitId = "local/rewarded";
  /// What the interstitial cards say, one after another; none leaves a card with only its title.
  std::vector<std::string> houseAdverts;
  /// Every load fails with `failMessage` (to see the program's "no connection" paths); the
  /// program may set it from a flag or the environment.
  bool failLoading = false;
  std::string failMessage = "No ad to show: the advertising network is not reachable";
  /// Real seconds a load takes before "loaded" or "failed to load" is reported.
  float loadSeconds = 0.5f;
  /// Real seconds an interstitial card stays before it closes itself.
  float interstitialSeconds = 3.0f;
  /// Real seconds a rewarded card must be watched to earn its reward.
  float rewardedSeconds = 5.0f;
  /// What a rewarded card grants when watched to the end.
  int rewardAmount = 1;
  std::string rewardType = "reward";
};

}  // namespace engine::ads
