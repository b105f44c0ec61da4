// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/AdvertisingSetup.h"

#include "engine/ads/Advertising.h"

namespace game {

// Supplies the house advert texts and puts them, with the two unit ids, into the advertising
// settings. install() copies the current settings, replaces three fields and writes the whole copy
// back, so the other fields survive.
std::vector<std::string> AdvertisingSetup::houseAdverts() {
  return {
      "Battle mode: up to four heroes, one arena. Who walks out?",
      "New hero skins are waiting in the Shop.",
      "Survival: how long can you hold the arena?",
      "Every level has a password: note it and come back later.",
  };
}

void AdvertisingSetup::install() {
  engine::ads::AdsSettings settings = engine::ads::Advertising::settings();
  settings.interstitialUnitId = interstitialUnitId;
  settings.rewardedUnitId = rewardedUnitId;
  settings.houseAdverts = houseAdverts();
  engine::ads::Advertising::setSettings(settings);
}

}  // namespace game
