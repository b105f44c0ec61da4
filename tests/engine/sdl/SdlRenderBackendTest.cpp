// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend redraws only what changed between frames: whatever the change,
// the picture must be the one a whole redraw of the frame gives, and a frame that
// changed nothing is not sent. Runs on SDL's offscreen video driver (no display).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AssetPaths.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "support/KeepLibrariesLoaded.h"

namespace {
using namespace engine;

/// Run once drawing through the accelerated renderer into a canvas texture, once through
/// SDL's software renderer into the window's memory.
class SdlRenderBackendTest : public ::testing::TestWithParam<WindowOptions::Drawing> {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  void SetUp() override {
    if (!video) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    // A picture with a different colour in every pixel, some of them see-through.
    auto image = std::make_shared<Image>(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        image->set(x, y,
                   (static_cast<std::uint32_t>(x * 16) << 24) | (static_cast<std::uint32_t>(y * 16) << 16) |
                       0x8000u | (x == y ? 0x40u : 0xFFu));
    sprite = Sprite::fromImage(image, 16.0f, "pattern");
  }
  std::unique_ptr<SdlRenderBackend> open(bool scaledCopies = true) {
    WindowOptions w;
    w.scaledCopies = scaledCopies;
    w.width = 160;
    w.height = 120;
    w.vsync = false;
    w.drawing = GetParam();
    w.fontPath = app::fontPath(false).string();
    w.boldFontPath = app::fontPath(true).string();
    std::string error;
    auto b = SdlRenderBackend::create(w, &error);
    EXPECT_NE(b, nullptr) << error;
    test_support::keepLoadedLibrariesLoaded();
    return b;
  }

  /// A frame: a background, scaled tiles, a sprite over them (scaled, mirrored, turned,
  /// tinted), text and a clipped part.
  struct Frame {
    float heroX = 40.0f;
    /// The hero's side and top: by default neither whole nor a whole multiple of 16.
    float heroSide = 33.3f;
    float heroY = 30.5f;
    float turn = 0.0f;
    Color tint = Color::white();
    std::string label = "Score 100";
    Color groundTint = Color::white();
    bool cover = false;
    bool clipList = true;
  };
  void draw(SdlRenderBackend& b, const Frame& f) {
    b.beginFrame();
    b.fillRect({0, 0, 160, 120}, {0.2f, 0.3f, 0.4f, 1.0f});
    // A ground of scaled tiles (16 pixels drawn as 25) under everything, handed over at
    // once as a tile layer is; some mirrored.
    std::vector<SpriteDraw> ground;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 13; ++x) {
        SpriteDraw d;
        d.sprite = sprite.get();
        d.srcW = d.srcH = 16;
        d.dest = {static_cast<float>(x * tileSide), static_cast<float>(y * tileSide),
                  static_cast<float>(tileSide), static_cast<float>(tileSide)};
        d.flipX = (x + y) % 3 == 0;
        d.flipY = (x * y) % 4 == 1;
        d.color = f.groundTint;
        ground.push_back(d);
      }
    if (oneByOne)
      for (const SpriteDraw& d : ground) b.drawSprite(d);
    else
      b.drawSprites(ground);
    SpriteDraw hero;
    hero.sprite = sprite.get();
    hero.srcW = hero.srcH = 16;
    hero.dest = {f.heroX, f.heroY, f.heroSide, f.heroSide};
    hero.flipX = true;
    hero.angle = f.turn;
    hero.center = {16.6f, 16.6f};
    hero.color = f.tint;
    b.drawSprite(hero);
    TextDraw t;
    t.text = f.label;
    t.pixelSize = 14;
    t.rect = {90, 5, 70, 20};
    b.drawText(t);
    if (f.clipList) b.setClip(PixelRect{100, 40, 50, 30});
    for (int i = 0; i < 3; ++i) b.fillRect({95.0f + i * 10, 35.0f + i * 12, 30, 10}, {1, 0.5f, 0, 0.7f});
    b.setClip(std::nullopt);
    if (f.cover) b.fillRect({10, 10, 60, 60}, {0, 0, 0, 0.5f});
    b.present();
  }
  static inline bool video = false;
  std::shared_ptr<Sprite> sprite;
  /// Draws the ground tile by tile instead of as one layer.
  bool oneByOne = false;
  /// Window pixels of a ground tile's side (its picture has 16).
  int tileSide = 25;
};

TEST_P(SdlRenderBackendTest, RedrawingOnlyWhatChangedGivesTheWholeFramesPicture) {
  auto kept = open();
  ASSERT_NE(kept, nullptr);
  struct Step {
    const char* what;
    std::function<void(Frame&)> change;
  };
  const std::vector<Step> steps = {
      {"the first frame", [](Frame&) {}},
      {"a sprite moved", [](Frame& f) { f.heroX = 70.0f; }},
      {"it turned", [](Frame& f) { f.turn = 30.0f; }},
      {"it was tinted",
       [](Frame& f) {
         f.tint = {1, 0.2f, 0.2f, 0.6f};
       }},
      {"the text changed", [](Frame& f) { f.label = "Score 2000"; }},
      {"a call was added on top", [](Frame& f) { f.cover = true; }},
      {"a clip was lifted", [](Frame& f) { f.clipList = false; }},
      {"all of it went back", [](Frame& f) { f = Frame{}; }},
  };
  Frame frame;
  for (const auto& step : steps) {
    step.change(frame);
    draw(*kept, frame);
    EXPECT_TRUE(kept->presented()) << step.what;
    auto whole = open();
    ASSERT_NE(whole, nullptr);
    draw(*whole, frame);
    EXPECT_TRUE(kept->readPixels() == whole->readPixels()) << step.what;
  }
  // Nothing changed: nothing is sent, and the picture stays.
  auto before = kept->readPixels();
  draw(*kept, frame);
  EXPECT_FALSE(kept->presented());
  EXPECT_EQ(kept->lastWork().sent, 0);
  EXPECT_TRUE(kept->readPixels() == before);
  // A moved sprite costs its old and new place, not the window.
  auto [w, h] = kept->outputSize();
  frame.heroX += 2.0f;
  draw(*kept, frame);
  EXPECT_GT(kept->lastWork().pixels, 0);
  EXPECT_LT(kept->lastWork().pixels, w * h / 4);
  // After the window lost its picture, the frame is drawn whole.
  kept->invalidate();
  draw(*kept, frame);
  EXPECT_EQ(kept->lastWork().pixels, w * h);
}

TEST_P(SdlRenderBackendTest, AnAreaRedrawnAgainAndAgainGivesTheWholeFramesPicture) {
  // A pulsing sprite over scaled tiles, as the menu's logo: the floor below it is kept
  // from one redraw to the next (on the software renderer) and must come back exactly.
  auto kept = open();
  ASSERT_NE(kept, nullptr);
  Frame frame;
  std::vector<int> sent;
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    frame.tint = {1.0f, 0.5f + 0.06f * static_cast<float>(step % 5), 0.4f, 0.9f};
    if (step == 6) frame.groundTint = {0.8f, 0.8f, 1.0f, 1.0f};  // the floor itself changes
    draw(*kept, frame);
    sent.push_back(kept->lastWork().sent);
    auto whole = open();
    ASSERT_NE(whole, nullptr);
    draw(*whole, frame);
    EXPECT_TRUE(kept->readPixels() == whole->readPixels());
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(kept->window()), &info);
  if (info.flags & SDL_RENDERER_SOFTWARE) {
    EXPECT_LT(sent[4], sent[1]) << "the kept floor is copied, not drawn";
  }
}

TEST_P(SdlRenderBackendTest, ALayerHandedOverAtOnceDrawsWhatItsTilesDrawOneByOne) {
  auto layer = open(), tiles = open();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(tiles, nullptr);
  // At a whole scale, as the game's own window draws, no pixel centre falls on a texel's
  // edge, where a triangle and a copy may round either way.
  tileSide = 32;
  Frame frame;
  draw(*layer, frame);
  oneByOne = true;
  draw(*tiles, frame);
  EXPECT_TRUE(layer->readPixels() == tiles->readPixels());
  // As one call, where the renderer can: the layer is one command, not a hundred.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(SDL_GetRenderer(layer->window()), &info);
  const bool joined = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  EXPECT_EQ(layer->lastWork().commands < tiles->lastWork().commands - 50, joined);
}

TEST_P(SdlRenderBackendTest, ALayerHandedOverTheSameAgainShowsItsPictureAsItIsNow) {
  // The calls of a layer drawn as in the last frame are taken over; a picture whose pixels
  // changed in between, or a layer drawn otherwise, must still come out as drawn afresh.
  auto kept = open();
  ASSERT_NE(kept, nullptr);
  Frame frame;
  draw(*kept, frame);
  draw(*kept, frame);  // taken over: nothing changed, nothing sent
  EXPECT_EQ(kept->lastWork().sent, 0);
  struct Step {
    const char* what;
    std::function<void(Frame&)> change;
  };
  auto& image = const_cast<Image&>(*sprite->image);
  const std::vector<Step> steps = {
      {"the picture's pixels changed",
       [&](Frame&) {
         image.set(3, 4, 0x00FF00FFu);
         image.set(9, 9, 0xFF000080u);
         ++image.revision;
       }},
      {"the layer was tinted",
       [](Frame& f) {
         f.groundTint = {0.5f, 1.0f, 0.5f, 1.0f};
       }},
      {"a clip was lifted around it", [](Frame& f) { f.clipList = false; }},
  };
  for (const auto& step : steps) {
    step.change(frame);
    draw(*kept, frame);
    auto whole = open();
    ASSERT_NE(whole, nullptr);
    draw(*whole, frame);
    EXPECT_TRUE(kept->readPixels() == whole->readPixels()) << step.what;
  }
}

TEST_P(SdlRenderBackendTest, PicturesBlownUpOnceDrawWhatScalingAtEveryDrawDraws) {
  auto once = open(true), every = open(false);
  ASSERT_NE(once, nullptr);
  ASSERT_NE(every, nullptr);
  // Whole multiples (tiles of 32, a hero of 48), tinted and see-through, over a fill: there
  // SDL's own scaling takes the texel under each pixel's centre too.
  for (int side : {32, 48, 64}) {
    tileSide = side;
    Frame frame;
    frame.heroSide = 48.0f;
    frame.heroY = 30.0f;
    frame.tint = {1.0f, 0.6f, 0.3f, 0.8f};
    frame.groundTint = {0.9f, 0.5f, 0.7f, side == 48 ? 0.6f : 1.0f};
    draw(*once, frame);
    draw(*every, frame);
    EXPECT_TRUE(once->readPixels() == every->readPixels()) << side;
    frame.heroX += 5.0f;  // a redrawn area now cuts the blown-up tiles
    draw(*once, frame);
    draw(*every, frame);
    EXPECT_TRUE(once->readPixels() == every->readPixels()) << side << ", moved";
  }
}

TEST_P(SdlRenderBackendTest, APictureWhosePixelsTheRendererMayKeepDrawsTheSame) {
  // Two copies of one page: an opaque tile in its top half, a see-through figure below.
  auto page = [](bool mayKeep) {
    auto image = std::make_shared<Image>(8, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        image->set(x, y,
                   0x20406000u | (static_cast<std::uint32_t>(x * 30) << 24) |
                       (y < 8 ? 0xFFu : static_cast<std::uint32_t>((x + y) % 3 ? 0xC0u : 0x00u)));
    image->renderMayKeepPixels = mayKeep;
    return image;
  };
  auto cut = [](const std::shared_ptr<Image>& image, int y) {
    auto s = std::make_shared<Sprite>();
    s->image = image;
    s->y = y;
    s->w = s->h = 8;
    return s;
  };
  auto keptPage = page(true), ownPage = page(false);
  auto drawWith = [&](SdlRenderBackend& b, const std::shared_ptr<Image>& image, bool flash) {
    auto tile = cut(image, 0), figure = cut(image, 8);
    b.beginFrame();
    for (int i = 0; i < 4; ++i) {
      SpriteDraw d = SpriteDraw::of(*tile);
      d.dest = {static_cast<float>(i * 32), 0, 32, 32};
      b.drawSprite(d);
    }
    SpriteDraw f = SpriteDraw::of(*figure, {1.0f, 0.5f, 0.5f, 1.0f});
    f.dest = {10, 10, 24, 24};
    f.silhouette = flash;
    b.drawSprite(f);
    b.present();
  };
  auto a = open(), b = open();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (bool flash : {false, true}) {  // the silhouette is made after the page went up
    drawWith(*a, keptPage, flash);
    drawWith(*b, ownPage, flash);
    EXPECT_TRUE(a->readPixels() == b->readPixels()) << (flash ? "silhouette" : "picture");
  }
  const bool software = GetParam() == WindowOptions::Drawing::Software;
  EXPECT_EQ(keptPage->pixels.empty(), software);  // a texture in ordinary memory is the copy
  EXPECT_FALSE(ownPage->pixels.empty());
}

TEST_P(SdlRenderBackendTest, APictureKeepsItsOwnColoursAndOpacity) {
  // Not one drawing path against another but against the art itself: an opaque colour
  // covers the ground whole, a half see-through one mixes half, wherever the picture
  // lives and however large it is drawn.
  const std::uint32_t solid = 0xE8464AFFu, half = 0x56C25A80u;
  auto page = [&](bool mayKeep) {
    auto image = std::make_shared<Image>(4, 4, solid);
    for (int x = 0; x < 4; ++x) image->set(x, 3, half);
    image->renderMayKeepPixels = mayKeep;
    return image;
  };
  const float ground[3] = {0.1f, 0.2f, 0.3f};
  auto channel = [](std::uint32_t rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xFFu); };
  for (bool mayKeep : {false, true})
    for (int side : {4, 12, 10}) {  // as it is, a whole multiple, and not
      auto b = open();
      ASSERT_NE(b, nullptr);
      auto image = page(mayKeep);
      auto s = std::make_shared<Sprite>();
      s->image = image;
      s->w = s->h = 4;
      b->beginFrame();
      b->fillRect({0, 0, 160, 120}, {ground[0], ground[1], ground[2], 1.0f});
      SpriteDraw d = SpriteDraw::of(*s);
      d.dest = {20, 20, static_cast<float>(side), static_cast<float>(side)};
      b->drawSprite(d);
      b->present();
      const auto pixels = b->readPixels();
      const int w = b->outputSize().first;
      const std::uint32_t top = pixels[static_cast<std::size_t>(20 * w + 20)];
      const std::uint32_t bottom = pixels[static_cast<std::size_t>((20 + side - 1) * w + 20)];
      const std::string what = std::to_string(side) + (mayKeep ? " px, kept page" : " px");
      for (int k = 0; k < 3; ++k) {
        const int shift = 24 - 8 * k;
        EXPECT_NEAR(channel(top, shift), channel(solid, shift), 1) << what;
        const double mixed = channel(half, shift) * (128.0 / 255.0) + ground[k] * 255.0 * (127.0 / 255.0);
        EXPECT_NEAR(channel(bottom, shift), mixed, 3) << what;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SdlRenderBackendTest,
                         ::testing::Values(WindowOptions::Drawing::Accelerated,
                                           WindowOptions::Drawing::Software));

}  // namespace
