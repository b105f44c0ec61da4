// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Common part of the interstitial and the rewarded advertisement: load, the loaded /
// failed-to-load / closed events, show and skip. One object loads and shows one card;
// load again for the next one.
//
// Main thread only. Events are never called from inside load(), show() or skip(): they
// are posted to engine::MainThreadQueue and delivered in its next drain, in the order
// they happened. Destroying the object (or moving another over it) silences its handlers
// at once and drops a pending load, so a handler can never reach a destroyed component;
// a card already on screen still plays to its end. The object may be replaced from inside
// one of its own handlers ("closed: load a new one").
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdCard.h"

namespace engine::ads {

namespace detail {
struct AdState;
}

class FullScreenAd {
 public:
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;
  FullScreenAd(FullScreenAd&& other) noexcept;
  FullScreenAd& operator=(FullScreenAd&& other) noexcept;
  ~FullScreenAd();

  /// Requests a card for `unitId` (one of the unit ids in AdsSettings). "loaded" or
  /// "failed to load" follows after AdsSettings::loadSeconds of real time. Ignored while
  /// this ad is loading or showing.
  void load(const std::string& unitId);
  bool isLoading() const;
  /// A card is ready; show() will play it.
  bool isLoaded() const;
  /// Plays the loaded card. False when nothing is loaded or another card is on screen.
  bool show();
  bool isShowing() const;
  /// Real seconds left on screen; 0 when not showing.
  float secondsLeft() const;
  /// What the card shows (title, text, skip label, seconds); filled once loaded.
  AdCard card() const;
  /// Ends the card early: "closed" is reported, and a rewarded card grants nothing.
  void skip();
  const std::string& unitId() const;

  void onLoaded(std::function<void()> handler);
  /// `message` says why, in words fit for a log.
  void onFailedToLoad(std::function<void(const std::string& message)> handler);
  void onClosed(std::function<void()> handler);

 protected:
  explicit FullScreenAd(AdFormat format);
  /// The shared state, made afresh for an object that was moved from.
  detail::AdState& state();
  std::shared_ptr<detail::AdState> state_;

 private:
  void silence();
  AdFormat format_;
};

}  // namespace engine::ads
