// SPDX-License-Identifier: GPL-3.0-or-later
// The advertising card on screen: drawn over the game, ended by its skip button
// or the back keys, and covering the game's own UI while it shows.
#include <gtest/gtest.h>

#include <functional>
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

// Keeps text and sprite draws in call order, so a test can ask what came first or last. texts and
// colours grow together, so one index names the same draw in both.
class TextRecorder : public HeadlessBackend {
 public:
  void drawText(const TextDraw& d) override {
    texts.push_back(d.text);
    colours.push_back(d.color);
  }
  void drawSprite(const SpriteDraw& d) override { sprites.push_back(d.sprite); }
  std::vector<std::string> texts;
  std::vector<Color> colours;
  std::vector<const Sprite*> sprites;
};

class AdCardViewTest : public ::testing::Test {
 protected:
  // Leaves an interstitial showing before each test body. The shared state is reset first, and a
  // failed ASSERT here keeps the body from running.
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
    // Three frames of 0.1 s make 0.3 s, past the 0.1 s load time set above.
    for (int i = 0; i < 3; ++i) FrameLoop::runFrame(0.1f);
    ASSERT_TRUE(ad.isLoaded());
    ASSERT_TRUE(ad.show());
  }
  void TearDown() override {
    // The style is set through a free function and would outlive the test that set it, so the
    // default goes back here.
    app::setAdCardStyle({});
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
  // No frame has run since show(), so the whole 3 s from SetUp is still left.
  EXPECT_TRUE(has("Closes in 3 s"));
  EXPECT_TRUE(has(card.skipLabel.empty() ? "Skip" : card.skipLabel));
}

TEST_F(AdCardViewTest, OnlyTheSkipButtonOrABackKeyEndsTheCard) {
  Input::beginFrame();
  Input::injectPointer(0, {100, 100}, PointerAction::Down);
  Input::injectPointer(0, {100, 100}, PointerAction::Up);
  EXPECT_TRUE(app::adCardTakesInput());  // taken, but not a skip
  EXPECT_TRUE(Advertising::isShowing());

  // The button's place is asked of the layout, so the press still hits it if the layout changes.
  // No frame has run since the card opened, so skip works within the first second too.
  UiRect skip = app::adCardLayout().skipButton;
  Input::beginFrame();
  Input::injectPointer(0, skip.center(), PointerAction::Down);
  Input::injectPointer(0, skip.center(), PointerAction::Up);
  app::adCardTakesInput();
  EXPECT_FALSE(Advertising::isShowing());
  Input::beginFrame();
  EXPECT_FALSE(app::adCardTakesInput());  // nothing showing: the game gets its input
}

// Tries each press twice on one card: at 0.5 s, when the card must stay, and at 1.1 s, when it
// must close. That is well short of the card's 3 s, so running out of time can't be what closed
// it.
TEST_F(AdCardViewTest, AfterASecondAnyKeyButtonOrClickEndsAnInterstitial) {
  struct Press {
    const char* what;
    std::function<void()> inject;
  };
  const Press presses[] = {
      {"a key", [] { Input::injectKey(Key::Space, true); }},
      {"a pad's A", [] { Input::injectPadButton(static_cast<int>(PadButton::A), true); }},
      {"a click anywhere",
       [] {
         Input::injectPointer(0, {100, 100}, PointerAction::Down);
         Input::injectPointer(0, {100, 100}, PointerAction::Up);
       }},
  };
  for (const Press& p : presses) {
    // The first pass uses the card SetUp opened; later ones find it closed by the pass before and
    // load another.
    if (!Advertising::isShowing()) {
      ad.load(Advertising::settings().interstitialUnitId);
      for (int i = 0; i < 3; ++i) FrameLoop::runFrame(0.1f);
      ASSERT_TRUE(ad.show()) << p.what;
    }
    // A press in the card's first second was meant for the game: the card stays.
    FrameLoop::runFrame(0.5f);
    Input::beginFrame();
    p.inject();
    app::adCardTakesInput();
    EXPECT_TRUE(Advertising::isShowing()) << p.what << " at half a second";
    // Lets go of the key or button still held, so the second inject is a new press.
    Input::reset();
    FrameLoop::runFrame(0.6f);
    ASSERT_TRUE(app::anyPressClosesCard(*Advertising::showing())) << p.what;
    Input::beginFrame();
    p.inject();
    app::adCardTakesInput();
    EXPECT_FALSE(Advertising::isShowing()) << p.what << " after a second";
    Input::reset();
  }
}

// Sent with no frame run since show(), when Space would be ignored: Escape needn't wait for the
// first second to pass.
TEST_F(AdCardViewTest, EscapeEndsTheCard) {
  Input::beginFrame();
  Input::injectKey(Key::Escape, true);
  app::adCardTakesInput();
  EXPECT_FALSE(Advertising::isShowing());
}

TEST_F(AdCardViewTest, TheCardWearsTheLookTheGameGaveIt) {
  auto picture = [](std::uint32_t rgba) {
    return Sprite::fromImage(std::make_shared<Image>(4, 4, rgba), 16.0f, "look");
  };
  app::AdCardStyle look;
  look.panelPicture = picture(0x402010FFu);
  look.buttonPicture = picture(0xB04020FFu);
  look.titleColour = {1.0f, 0.82f, 0.3f, 1.0f};
  look.buttonTextColour = {1.0f, 0.95f, 0.86f, 1.0f};
  app::setAdCardStyle(look);
  TextRecorder backend;
  SceneRenderer renderer(backend);
  app::drawAdCard(renderer);
  // look still owns both pictures, so the recorded raw pointers can be compared. The scene itself
  // isn't rendered here, so the list holds the card's sprites alone.
  EXPECT_EQ(backend.sprites, (std::vector<const Sprite*>{look.panelPicture.get(), look.buttonPicture.get()}))
      << "the panel's picture, then the button's";
  ASSERT_FALSE(backend.texts.empty());
  EXPECT_EQ(backend.texts.front(), ad.card().title);
  EXPECT_EQ(backend.colours.front(), look.titleColour);
  EXPECT_EQ(backend.colours.back(), look.buttonTextColour) << "the skip button's label comes last";
}

}  // namespace
