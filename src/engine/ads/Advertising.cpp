// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ads/Advertising.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ads/RewardedAd.h"
#include "engine/ads/detail/AdState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine::ads {
namespace {

using detail::AdPhase;
using detail::AdState;

// Runs the local advert provider, keeping its whole state in one Provider that the functions below
// reach through provider(). Loading copies the settings into the ad and queues it; tick() counts
// it down and finishLoading() builds its card or marks it failed. A loaded ad can then take the
// single showing slot, which tick() or a skip empties through closeShowing(). Handlers are not
// called directly: deliver() posts them to the main-thread queue, and keepDriven() uses the same
// queue to call tick() while work remains.
struct Provider {
  AdsSettings settings;
  bool initialized = false;
  // Bumped by reset(): work posted before it finds a different number and does nothing.
  std::uint64_t generation = 1;
  bool driverPosted = false;
  std::int64_t driverPostedFrame = 0;
  std::uint64_t driverToken = 0;
  // May still hold ads whose phase has left Loading, for instance after their owner was destroyed;
  // the next tick() removes them.
  std::vector<std::shared_ptr<AdState>> loading;
  // Shared ownership lets a card play to its end after its ad object is gone.
  std::shared_ptr<AdState> showing;
  unsigned nextHouseAd = 0;
};

Provider& provider() {
  static Provider p;
  return p;
}

// The phase is checked as well as the list, because a dropped load stays listed as Idle until the
// next tick and must not keep the driver going.
bool busy() {
  auto& p = provider();
  return p.showing || std::any_of(p.loading.begin(), p.loading.end(),
                                  [](auto& ad) { return ad->phase == AdPhase::Loading; });
}

// One self-reposting task per frame while there is something to advance: work posted
// during a drain runs in the next one. A driver that has not run by the frame after it
// was posted was dropped from the queue; a fresh one (with a new token, so the two never
// both tick) takes over.
void keepDriven() {
  auto& p = provider();
  if (!busy()) return;
  // A driver posted in frame 10 is trusted during frames 10 and 11; if it is still marked as
  // posted in frame 12, a new one replaces it.
  if (p.driverPosted && Time::frameCount() <= p.driverPostedFrame + 1) return;
  p.driverPosted = true;
  p.driverPostedFrame = Time::frameCount();
  MainThreadQueue::post([generation = p.generation, token = ++p.driverToken] {
    auto& now = provider();
    // Both numbers are needed: reset() starts the tokens again from 0, so an old token could match
    // a new one if the generation were not compared.
    if (now.generation != generation || now.driverToken != token) return;
    // Cleared before keepDriven() below, which would otherwise take this finished task for one
    // still waiting and post nothing.
    now.driverPosted = false;
    Advertising::tick(Time::unscaledDeltaTime());
    keepDriven();
  });
}

// Handlers are copied before the call: a handler may replace the very ad that called it.
template <class Pick>
void deliver(const std::shared_ptr<AdState>& ad, Pick pick) {
  // The weak pointer lets an ad that nobody holds any more lose its event. The handler is looked
  // up at delivery, so one set after the event was posted is still called.
  MainThreadQueue::post([weak = std::weak_ptr<AdState>(ad), generation = provider().generation, pick] {
    if (provider().generation != generation) return;
    if (auto live = weak.lock()) pick(*live);
  });
}

// Returns an empty string for a good id, otherwise the reason. It reads the ad's own settings, so
// they must be copied in first.
std::string validate(const AdState& ad, const std::string& unitId) {
  if (unitId.empty()) return "ad unit id is empty";
  const bool interstitial = ad.format == AdFormat::Interstitial;
  const std::string& expected = interstitial ? ad.settings.interstitialUnitId : ad.settings.rewardedUnitId;
  if (unitId != expected)
    return "ad unit '" + unitId + "' is not the " + (interstitial ? "interstitial" : "rewarded") +
           " unit of this build ('" + expected + "')";
  return {};
}

void finishLoading(const std::shared_ptr<AdState>& ad) {
  auto& p = provider();
  std::string why = ad->failReason;
  if (why.empty() && ad->settings.failLoading) why = ad->settings.failMessage;
  if (!why.empty()) {
    ad->phase = AdPhase::Failed;
    // The reason travels by value, since a new load may overwrite failReason before the event is
    // delivered.
    deliver(ad, [why](AdState& a) {
      if (auto h = a.failedToLoad) h(why);
    });
    return;
  }
  AdCard card;
  card.format = ad->format;
  card.unitId = ad->unitId;
  if (ad->format == AdFormat::Interstitial) {
    card.title = "Advertisement";
    const auto& adverts = ad->settings.houseAdverts;
    // The counter is shared by all interstitials and moves only when there are texts: with three
    // adverts, a count of 4 picks index 1.
    if (!adverts.empty()) card.text = adverts[p.nextHouseAd++ % adverts.size()];
    card.skipLabel = "Close";
    card.totalSeconds = std::max(ad->settings.interstitialSeconds, 0.0f);
  } else {
    card.title = "Rewarded advertisement";
    card.text = "Watch to the end to earn your reward.";
    card.skipLabel = "Skip (no reward)";
    card.totalSeconds = std::max(ad->settings.rewardedSeconds, 0.0f);
  }
  card.secondsLeft = card.totalSeconds;
  ad->card = std::move(card);
  ad->phase = AdPhase::Loaded;
  deliver(ad, [](AdState& a) {
    if (auto h = a.loaded) h();
  });
}

void closeShowing(bool watchedToEnd) {
  auto& p = provider();
  // Emptying the slot first makes a second close do nothing and lets another ad be shown from here
  // on.
  auto ad = std::exchange(p.showing, nullptr);
  if (!ad) return;
  ad->phase = AdPhase::Shown;
  ad->card.secondsLeft = 0.0f;
  // The reward is posted before "closed", so its handler runs first. It is copied because a later
  // load replaces the ad's settings.
  if (watchedToEnd && ad->format == AdFormat::Rewarded) {
    AdReward reward{ad->settings.rewardAmount, ad->settings.rewardType};
    deliver(ad, [reward](AdState& a) {
      if (auto h = a.earned) h(reward);
    });
  }
  deliver(ad, [](AdState& a) {
    if (auto h = a.closed) h();
  });
}

}  // namespace

namespace detail {

void startLoading(const std::shared_ptr<AdState>& ad, const std::string& unitId) {
  auto& p = provider();
  if (!p.initialized) Advertising::initialize();
  // A repeated load neither restarts the countdown nor changes the unit id.
  if (ad->phase == AdPhase::Loading) return;
  if (ad->phase == AdPhase::Showing) {
    log::warning("advertising: ad '" + ad->unitId + "' is on screen; load again once it has closed");
    return;
  }
  ad->unitId = unitId;
  // Must come before validate(), which compares the id with these settings. A bad id is only noted
  // here and reported when the load time is over.
  ad->settings = p.settings;
  ad->failReason = validate(*ad, unitId);
  ad->loadLeft = std::max(p.settings.loadSeconds, 0.0f);
  ad->phase = AdPhase::Loading;
  if (std::find(p.loading.begin(), p.loading.end(), ad) == p.loading.end()) p.loading.push_back(ad);
  keepDriven();
}

bool startShowing(const std::shared_ptr<AdState>& ad) {
  auto& p = provider();
  // A refused ad keeps its phase, so a loaded one can be shown later when the screen is free.
  if (ad->phase != AdPhase::Loaded || p.showing) return false;
  ad->phase = AdPhase::Showing;
  ad->showLeft = ad->card.totalSeconds;
  ad->card.secondsLeft = ad->card.totalSeconds;
  p.showing = ad;
  keepDriven();
  return true;
}

void skip(const std::shared_ptr<AdState>& ad) {
  if (provider().showing == ad) closeShowing(false);
}

}  // namespace detail

void Advertising::initialize() {
  auto& p = provider();
  if (p.initialized) return;
  p.initialized = true;
  log::info(std::string("advertising: local provider ready") +
            (p.settings.failLoading ? " (every load fails, as set)" : ""));
}

void Advertising::initialize(const AdsSettings& settings) {
  // Stored first so that the start-up log line reflects the new settings; they are replaced even
  // if the platform is already running.
  setSettings(settings);
  initialize();
}

bool Advertising::isInitialized() { return provider().initialized; }

void Advertising::setSettings(const AdsSettings& settings) { provider().settings = settings; }

const AdsSettings& Advertising::settings() { return provider().settings; }

std::optional<AdCard> Advertising::showing() {
  auto& p = provider();
  keepDriven();  // whoever draws the card asks every frame, which also keeps it moving
  if (!p.showing) return std::nullopt;
  return p.showing->card;
}

bool Advertising::isShowing() { return provider().showing != nullptr; }

void Advertising::skipShowing() { closeShowing(false); }

void Advertising::tick(float realSeconds) {
  auto& p = provider();
  // Negative time counts as zero, so a countdown never grows.
  const double dt = std::max(realSeconds, 0.0f);
  auto loading = p.loading;  // finishing a load only posts work, but keep the walk simple
  for (auto& ad : loading) {
    if (ad->phase != AdPhase::Loading) continue;
    ad->loadLeft -= dt;
    if (ad->loadLeft <= 0.0) finishLoading(ad);
  }
  std::erase_if(p.loading, [](auto& ad) { return ad->phase != AdPhase::Loading; });
  // This copy keeps the ad alive while closeShowing() empties the slot.
  if (auto ad = p.showing) {
    ad->showLeft -= dt;
    ad->card.secondsLeft = static_cast<float>(std::max(ad->showLeft, 0.0));
    if (ad->showLeft <= 0.0) closeShowing(true);
  }
}

void Advertising::reset() {
  auto& p = provider();
  // Carried over the replacement below; a fresh Provider would start at 1 again and could accept
  // tasks posted before the reset.
  const auto generation = p.generation + 1;
  p = Provider{};
  p.generation = generation;
}

}  // namespace engine::ads
