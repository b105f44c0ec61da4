// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full-screen card shown between levels or after a death. It closes itself after
// AdsSettings::interstitialSeconds of real time, or earlier through skip().
#include "engine/ads/FullScreenAd.h"

namespace engine::ads {

class Interstitial : public FullScreenAd {
 public:
  Interstitial();
  Interstitial(Interstitial&&) noexcept = default;
  Interstitial& operator=(Interstitial&&) noexcept = default;
};

}  // namespace engine::ads
