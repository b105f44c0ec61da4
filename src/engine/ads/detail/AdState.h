// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared between an ad object and the provider: the provider keeps loading and showing
// ads alive through it, and the ad object clears the handlers when it goes.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdCard.h"
#include "engine/ads/AdsSettings.h"

namespace engine::ads {
struct AdReward;
}

namespace engine::ads::detail {

enum class AdPhase { Idle, Loading, Loaded, Failed, Showing, Shown };

struct AdState {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdPhase phase = AdPhase::Idle;
  AdsSettings settings;  // as they were when the load started
  std::string failReason;
  double loadLeft = 0.0;
  double showLeft = 0.0;
  AdCard card;
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void()> closed;
  std::function<void(const AdReward&)> earned;
};

/// Provider side, implemented in Advertising.cpp.
void startLoading(const std::shared_ptr<AdState>& ad, const std::string& unitId);
bool startShowing(const std::shared_ptr<AdState>& ad);
void skip(const std::shared_ptr<AdState>& ad);

}  // namespace engine::ads::detail
