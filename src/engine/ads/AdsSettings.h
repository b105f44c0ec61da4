#pragma once
// How the local advertising provider behaves. There is no advertising network to
// reach, so the provider plays cards of its own with the events a network SDK has;
// these settings decide the unit ids, the timings and whether loading fails.
#include <string>

namespace engine::ads {

struct AdsSettings {
  /// Unit id of the interstitial card.
  std::string reklama1ID = "detonaut-local/interstitial-1";
  /// Unit id of the rewarded card.
  std::string reklama2NagrodaID = "detonaut-local/rewarded-1";
  /// Every load fails with `failMessage` (to see the game's "no connection" paths); set by
  /// the program's --ads-offline flag or DETONAUT_ADS_OFFLINE=1.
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
