// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/Interstitial.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/detail/AdState.h"

namespace engine::ads {

// Gives game code a movable handle on an AdState that it shares with the provider. Calls such as
// load(), show() and skip() pass that state on, while the queries read the phase and card the
// provider writes into it. Handlers live in the state too, so they follow it when the handle is
// moved. A moved-from handle has no state until state() creates one.
FullScreenAd::FullScreenAd(AdFormat format) : format_(format) { state(); }

FullScreenAd::FullScreenAd(FullScreenAd&& other) noexcept
    : state_(std::move(other.state_)), format_(other.format_) {}

FullScreenAd& FullScreenAd::operator=(FullScreenAd&& other) noexcept {
  if (this != &other) {
    // The old state may still be known to the provider, so its handlers must go before this handle
    // lets it go.
    silence();
    state_ = std::move(other.state_);
    format_ = other.format_;
  }
  return *this;
}

FullScreenAd::~FullScreenAd() { silence(); }

void FullScreenAd::silence() {
  if (!state_) return;
  state_->loaded = nullptr;
  state_->failedToLoad = nullptr;
  state_->closed = nullptr;
  state_->earned = nullptr;
  // Idle makes the provider's next tick drop the load. A Showing phase is left alone, so that card
  // plays on without handlers.
  if (state_->phase == detail::AdPhase::Loading) state_->phase = detail::AdPhase::Idle;
  state_.reset();
}

detail::AdState& FullScreenAd::state() {
  if (!state_) {
    state_ = std::make_shared<detail::AdState>();
    // format_ stays valid in a moved-from handle, so the fresh state is of the same kind.
    state_->format = format_;
  }
  return *state_;
}

void FullScreenAd::load(const std::string& unitId) {
  // Ensures state_ is not null before it is handed to the provider.
  state();
  detail::startLoading(state_, unitId);
}

bool FullScreenAd::isLoading() const { return state_ && state_->phase == detail::AdPhase::Loading; }
bool FullScreenAd::isLoaded() const { return state_ && state_->phase == detail::AdPhase::Loaded; }
bool FullScreenAd::show() { return state_ && detail::startShowing(state_); }
bool FullScreenAd::isShowing() const { return state_ && state_->phase == detail::AdPhase::Showing; }
float FullScreenAd::secondsLeft() const { return isShowing() ? state_->card.secondsLeft : 0.0f; }

AdCard FullScreenAd::card() const { return state_ ? state_->card : AdCard{}; }

void FullScreenAd::skip() {
  if (state_) detail::skip(state_);
}

const std::string& FullScreenAd::unitId() const {
  static const std::string none;
  return state_ ? state_->unitId : none;
}

void FullScreenAd::onLoaded(std::function<void()> handler) { state().loaded = std::move(handler); }
void FullScreenAd::onFailedToLoad(std::function<void(const std::string&)> handler) {
  state().failedToLoad = std::move(handler);
}
void FullScreenAd::onClosed(std::function<void()> handler) { state().closed = std::move(handler); }

Interstitial::Interstitial() : FullScreenAd(AdFormat::Interstitial) {}

RewardedAd::RewardedAd() : FullScreenAd(AdFormat::Rewarded) {}

void RewardedAd::onUserEarnedReward(std::function<void(const AdReward&)> handler) {
  state().earned = std::move(handler);
}

}  // namespace engine::ads
