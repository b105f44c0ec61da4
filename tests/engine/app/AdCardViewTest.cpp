// The advertising card on screen: drawn over the game, ended by its skip button
// or the back keys, and covering the game's own UI while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/ads/Interstitial.h"
#include "engine/app/AdCardView.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace {
using namespace engine;
using namespace engine::ads;

class TextRecorder : public HeadlessBackend {
 public:
  void drawText(const TextDraw& d) override { texts.push_back(d.text); }
  std::vector<std::string> texts;
};

class AdCardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    MainThreadQueue::clear();
    Input::reset();
    Screen::setLogicalSize(1280, 720);
    Advertising::reset();
    AdsSettings s;
    s.loadSeconds = 0.1f;
    s.interstitialSeconds = 3.0f;
    Advertising::initialize(s);
    ad.load(Advertising::settings().interstitialUnitId);
    for (int i = 0; i < 3; ++i) FrameLoop::runFrame(0.1f);
    ASSERT_TRUE(ad.isLoaded());
    ASSERT_TRUE(ad.show());
  }
  void TearDown() override {
    Advertising::reset();
    MainThreadQueue::clear();
    Input::reset();
    SceneManager::reset();
  }
  Interstitial ad;
};

TEST_F(AdCardViewTest, TheCardShowsItsTextTimeAndSkipButton) {
  TextRecorder backend;
  SceneRenderer renderer(backend);
  renderer.render(SceneManager::activeScene());
  app::drawAdCard(renderer);
  AdCard card = ad.card();
  auto has = [&](const std::string& s) {
    for (auto& t : backend.texts)
      if (t.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(card.title));
  EXPECT_TRUE(has("Closes in 3 s"));
  EXPECT_TRUE(has(card.skipLabel.empty() ? "Skip" : card.skipLabel));
}

TEST_F(AdCardViewTest, OnlyTheSkipButtonOrABackKeyEndsTheCard) {
  Input::beginFrame();
  Input::injectPointer(0, {100, 100}, PointerAction::Down);
  Input::injectPointer(0, {100, 100}, PointerAction::Up);
  EXPECT_TRUE(app::adCardTakesInput());  // taken, but not a skip
  EXPECT_TRUE(Advertising::isShowing());

  UiRect skip = app::adCardLayout().skipButton;
  Input::beginFrame();
  Input::injectPointer(0, skip.center(), PointerAction::Down);
  Input::injectPointer(0, skip.center(), PointerAction::Up);
  app::adCardTakesInput();
  EXPECT_FALSE(Advertising::isShowing());
  Input::beginFrame();
  EXPECT_FALSE(app::adCardTakesInput());  // nothing showing: the game gets its input
}

TEST_F(AdCardViewTest, EscapeEndsTheCard) {
  Input::beginFrame();
  Input::injectKey(Key::Escape, true);
  app::adCardTakesInput();
  EXPECT_FALSE(Advertising::isShowing());
}

}  // namespace
