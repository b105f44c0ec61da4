// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card the player watches for a reward. Watched for AdsSettings::rewardedSeconds of
// real time it reports "user earned reward" and then "closed"; skipped before that it
// reports only "closed".
#include <functional>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine::ads {

struct AdReward {
  int amount = 0;
  std::string type;
};

class RewardedAd : public FullScreenAd {
 public:
  RewardedAd();
  RewardedAd(RewardedAd&&) noexcept = default;
  RewardedAd& operator=(RewardedAd&&) noexcept = default;

  void onUserEarnedReward(std::function<void(const AdReward& reward)> handler);
};

}  // namespace engine::ads
