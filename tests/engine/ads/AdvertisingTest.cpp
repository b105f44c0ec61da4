// SPDX-License-Identifier: GPL-3.0-or-later
// The local advertising provider: every event path of a network SDK, in real time,
// driven by the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/ads/Interstitial.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
using namespace engine;
using namespace engine::ads;

// Drives interstitial and rewarded ads from load to close by running frames by hand, and checks
// which events arrive and in what order. The handlers that listen() attaches write one word per
// event into the shared journal, which the tests compare or empty between phases. A typical test
// loads an ad, pumps past the load time, shows it, then pumps again or skips the card. Settings,
// the card on screen, the main thread queue and the time scale are global to the process, so SetUp
// and TearDown reset them around each test.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setMinimumLevel(log::Level::Error);
    SceneManager::reset();
    FrameLoop::reset();
    MainThreadQueue::clear();
    Advertising::reset();
    AdsSettings s;
    // Tests count frames against these durations: with pump's 0.1 s frames a load takes about 5,
    // an interstitial card 30 and a rewarded card 50.
    s.loadSeconds = 0.5f;
    s.interstitialSeconds = 3.0f;
    s.rewardedSeconds = 5.0f;
    s.rewardAmount = 1;
    s.rewardType = "life";
    Advertising::initialize(s);
  }
  void TearDown() override {
    Advertising::reset();
    MainThreadQueue::clear();
    // Some tests stop game time, and a failed ASSERT leaves the test body early, so the scale is
    // put back here rather than at their end.
    Time::setTimeScale(1.0f);
    log::setMinimumLevel(log::Level::Info);
  }

  /// Runs frames of 0.1 s (game time scaled, real time not) for `seconds`.
  static void pump(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so pump(0.6f) runs 6 frames
    // even if the float product falls just under 6.
    for (int i = 0, n = static_cast<int>(seconds * 10.0f + 0.5f); i < n; ++i) FrameLoop::runFrame(0.1f);
  }

  template <class Ad>
  void listen(Ad& ad) {
    // The handlers capture the fixture, whose journal outlives the ads that are local to a test
    // body. They are attached to the ad object itself, so a replaced ad needs its own.
    ad.onLoaded([this] { journal.push_back("loaded"); });
    ad.onFailedToLoad([this](const std::string& m) { journal.push_back("failed: " + m); });
    ad.onClosed([this] { journal.push_back("closed"); });
    // The branch is discarded at compile time for other ad types, so Interstitial needs no reward
    // event.
    if constexpr (std::is_same_v<Ad, RewardedAd>)
      ad.onUserEarnedReward([this](const AdReward& r) {
        journal.push_back("earned " + std::to_string(r.amount) + " " + r.type);
      });
  }

  // Words from all ads a test listens to land in one list without saying which ad spoke, so a test
  // that must tell two apart registers its own word.
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(AdsTest, BothKindsLoadAfterTheLoadTimeAndSayLoadedOnce) {
  Interstitial interstitial;
  RewardedAd rewarded;
  listen(interstitial);
  listen(rewarded);
  interstitial.load(Advertising::settings().interstitialUnitId);
  rewarded.load(Advertising::settings().rewardedUnitId);
  EXPECT_TRUE(journal.empty()) << "never reported from inside load()";
  EXPECT_TRUE(rewarded.isLoading());
  pump(0.3f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(interstitial.isLoaded());
  // Brings the total to 0.8 s, past the 0.5 s load time.
  pump(0.5f);
  EXPECT_EQ(journal, (Journal{"loaded", "loaded"}));
  EXPECT_TRUE(interstitial.isLoaded());
  EXPECT_TRUE(rewarded.isLoaded());
  // Twenty more frames would expose a second report of the same load.
  pump(2.0f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AdsTest, LoadFailuresSayWhyAndLeaveNothingToShow) {
  struct Case {
    const char* what;
    bool failLoading;
    bool rewarded;
    std::string unit;
    std::string inMessage;
  };
  const auto& s = Advertising::settings();
  // Each row copies its unit id and expected text into strings of its own, so the setSettings
  // calls in the loop cannot change them.
  const std::vector<Case> cases = {
      {"failing by setting", true, true, s.rewardedUnitId, s.failMessage},
      {"failing by setting", true, false, s.interstitialUnitId, s.failMessage},
      {"empty unit id", false, false, "", "empty"},
      {"rewarded unit on an interstitial", false, false, s.rewardedUnitId, s.rewardedUnitId},
  };
  for (auto& c : cases) {
    journal.clear();
    AdsSettings settings = Advertising::settings();
    // Written for each row, so the failure switched on by the first two rows is off again for the
    // two that test unit ids.
    settings.failLoading = c.failLoading;
    Advertising::setSettings(settings);
    // The later checks use the common base, but listen() needs the concrete type to pick its
    // events, so it runs before the ad is moved in here.
    std::unique_ptr<FullScreenAd> ad;
    if (c.rewarded) {
      auto r = std::make_unique<RewardedAd>();
      listen(*r);
      ad = std::move(r);
    } else {
      auto i = std::make_unique<Interstitial>();
      listen(*i);
      ad = std::move(i);
    }
    ad->load(c.unit);
    pump(1.0f);
    ASSERT_EQ(journal.size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(journal[0].rfind("failed: ", 0), 0u) << c.what;
    EXPECT_NE(journal[0].find(c.inMessage), std::string::npos) << c.what << ": " << journal[0];
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(ad->show());
    EXPECT_FALSE(Advertising::isShowing());
  }
}

TEST_F(AdsTest, ARewardedCardWatchedToTheEndGrantsItsRewardThenCloses) {
  RewardedAd ad;
  listen(ad);
  ad.load(Advertising::settings().rewardedUnitId);
  pump(0.6f);  // loaded after 0.5 s, reported in the frame after
  // Drops the "loaded" entry so the later comparison covers just what follows show().
  journal.clear();
  ASSERT_TRUE(ad.show());
  auto card = Advertising::showing();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->format, AdFormat::Rewarded);
  EXPECT_FALSE(card->text.empty());
  EXPECT_EQ(card->text, ad.card().text);
  EXPECT_FLOAT_EQ(card->secondsLeft, 5.0f);

  Time::setTimeScale(0.0f);  // the game pauses behind the card; the card plays on
  pump(3.0f);
  // After 3 of 5 seconds 2 remain; the tolerance is a little more than one 0.1 s frame.
  EXPECT_NEAR(ad.secondsLeft(), 2.0f, 0.11f);
  EXPECT_TRUE(journal.empty());
  // Reaches 5.5 s in all, beyond the end of the 5 s card with some frames left for its reports.
  pump(2.5f);
  EXPECT_EQ(journal, (Journal{"earned 1 life", "closed"}));
  EXPECT_FALSE(Advertising::isShowing());
  EXPECT_FALSE(ad.isLoaded()) << "a card plays once; load again for the next";
  EXPECT_FALSE(ad.show());
}

TEST_F(AdsTest, InterstitialCardsShowTheProgramsAdvertsInTurn) {
  const auto textOfNextCard = [this] {
    Interstitial ad;
    ad.load(Advertising::settings().interstitialUnitId);
    pump(0.6f);
    EXPECT_TRUE(ad.show());
    // The fallback text turns a missing card into a failed comparison instead of a null access.
    const std::string text = Advertising::showing() ? Advertising::showing()->text : "(no card)";
    // Only one card can be on screen, so this one must go before the next call can show its own.
    Advertising::skipShowing();
    pump(0.2f);
    return text;
  };
  EXPECT_EQ(textOfNextCard(), "") << "without adverts of the program a card has only its title";

  AdsSettings s = Advertising::settings();
  s.houseAdverts = {"first", "second"};
  Advertising::setSettings(s);
  EXPECT_EQ(textOfNextCard(), "first");
  EXPECT_EQ(textOfNextCard(), "second");
  // The third card wraps round to the first advert. Each call used a new ad object, so the turn is
  // kept outside the ads.
  EXPECT_EQ(textOfNextCard(), "first");
}

TEST_F(AdsTest, ASkippedRewardedCardOnlyReportsClosed) {
  RewardedAd ad;
  listen(ad);
  ad.load(Advertising::settings().rewardedUnitId);
  pump(0.6f);  // loaded after 0.5 s, reported in the frame after
  journal.clear();
  ASSERT_TRUE(ad.show());
  pump(2.0f);
  Advertising::skipShowing();
  EXPECT_FALSE(ad.isShowing());
  // Runs past the moment the 5 s card would have ended, so a late reward would still reach the
  // journal.
  pump(6.0f);
  EXPECT_EQ(journal, (Journal{"closed"}));
}

TEST_F(AdsTest, AnInterstitialClosesItselfInRealTimeOrWhenSkipped) {
  Interstitial first;
  Interstitial second;
  listen(first);
  first.load(Advertising::settings().interstitialUnitId);
  second.load(Advertising::settings().interstitialUnitId);
  pump(0.6f);  // loaded after 0.5 s, reported in the frame after
  journal.clear();
  ASSERT_TRUE(first.show());
  EXPECT_FALSE(second.show()) << "one card on screen at a time";
  EXPECT_TRUE(second.isLoaded());
  Time::setTimeScale(0.0f);
  pump(2.9f);
  EXPECT_TRUE(first.isShowing());
  // 2.9 s plus 0.2 s crosses the 3 s end although the time scale is 0.
  pump(0.2f);
  EXPECT_FALSE(first.isShowing());
  EXPECT_EQ(journal, (Journal{"closed"}));

  second.onClosed([this] { journal.push_back("second closed"); });
  ASSERT_TRUE(second.show());
  // Skips through the ad itself, where other tests go through Advertising::skipShowing().
  second.skip();
  pump(0.1f);
  EXPECT_EQ(journal.back(), "second closed");
}

TEST_F(AdsTest, ACardOnScreenRecoversFromADroppedFrameTask) {
  Interstitial ad;
  listen(ad);
  ad.load(Advertising::settings().interstitialUnitId);
  pump(0.6f);
  ASSERT_TRUE(ad.show());
  MainThreadQueue::clear();  // the provider's own per-frame work is lost
  // The showing() call in the condition is part of the test, as it runs between frames. The cap of
  // 40 frames, 4 s for a 3 s card, ends the loop if the card never goes.
  for (int i = 0; i < 40 && Advertising::showing(); ++i) FrameLoop::runFrame(0.1f);  // as a renderer asks
  EXPECT_FALSE(Advertising::isShowing());
  pump(0.1f);
  EXPECT_EQ(journal.back(), "closed");
}

TEST_F(AdsTest, DroppedAdsStaySilentAndAHandlerMayReplaceItsOwnAd) {
  auto pending = std::make_unique<RewardedAd>();
  listen(*pending);
  pending->load(Advertising::settings().rewardedUnitId);
  pending.reset();  // the scene that asked for it is gone
  auto showing = std::make_unique<Interstitial>();
  listen(*showing);
  showing->load(Advertising::settings().interstitialUnitId);
  pump(0.6f);  // loaded after 0.5 s, reported in the frame after
  journal.clear();
  ASSERT_TRUE(showing->show());
  // Destroys the ad object while its card is up: the card carries on, but the handlers must not be
  // called, so the journal stays empty.
  showing.reset();
  EXPECT_TRUE(Advertising::isShowing()) << "a card on screen plays to its end";
  pump(4.0f);
  EXPECT_FALSE(Advertising::isShowing());
  EXPECT_TRUE(journal.empty());

  // "Closed: create and load a new rewarded advertisement", from inside the handler.
  RewardedAd ad;
  int loads = 0;
  // A named std::function lets the closed handler call the same code again by reference.
  std::function<void()> makeNew = [&] {
    // On the second call this replaces the ad from within its own closed handler, so the handlers
    // are attached anew before the next load.
    ad = RewardedAd();
    ad.onLoaded([&] { ++loads; });
    ad.onClosed([&] { makeNew(); });
    ad.load(Advertising::settings().rewardedUnitId);
  };
  makeNew();
  pump(0.5f);
  ASSERT_TRUE(ad.show());
  Advertising::skipShowing();
  // Leaves time for the close report and the new 0.5 s load, which brings the count to 2.
  pump(1.0f);
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ad.isLoaded());
}

}  // namespace
