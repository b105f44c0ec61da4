// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's software renderer and OpenGL (Mesa's CPU rasteriser, on a virtual display) draw
// the same frame: same colours, opacity, edges and texels, for pictures at whole and
// other sizes, mirrored, tinted, fading, see-through, as silhouettes, beside fills and
// text. Each frame is compared with the other renderer's, not with itself.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AssetPaths.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "support/PictureDifference.h"
#include "support/VirtualDisplay.h"

namespace {
using namespace engine;

class RendererParityTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display = new test_support::VirtualDisplay();
    if (display->display().empty()) return;
    const char* before = std::getenv("DISPLAY");
    savedDisplay = before ? before : "";
    hadDisplay = before != nullptr;
    setenv("DISPLAY", display->display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video = false;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (hadDisplay)
      setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
      unsetenv("DISPLAY");
    delete display;
    display = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(display->display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
    ASSERT_TRUE(video) << SDL_GetError();
  }

  static std::unique_ptr<SdlRenderBackend> open(WindowOptions::Drawing drawing, const char* wanted) {
    WindowOptions w;
    w.width = 320;
    w.height = 200;
    w.vsync = false;
    w.drawing = drawing;
    w.fontPath = app::fontPath(false).string();
    w.boldFontPath = app::fontPath(true).string();
    std::string error;
    auto b = SdlRenderBackend::create(w, &error);
    EXPECT_NE(b, nullptr) << error;
    if (!b) return b;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(b->window()), &info);
    EXPECT_EQ(std::string(info.name), wanted);
    return b;
  }

  static inline test_support::VirtualDisplay* display = nullptr;
  static inline bool video = false;
  static inline bool hadDisplay = false;
  static inline std::string savedDisplay;
};

/// An atlas page as the art packs one: an opaque tile, a figure with see-through texels
/// and an outline, a half see-through glow; every texel its own colour, so a texel taken
/// from the wrong place shows.
std::shared_ptr<Image> page(bool mayKeep) {
  auto image = std::make_shared<Image>(48, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      const auto r = static_cast<std::uint32_t>(40 + x * 4), g = static_cast<std::uint32_t>(30 + y * 13);
      const auto b = static_cast<std::uint32_t>(x < 16 ? 60 : 200 - y * 5);
      std::uint32_t rgba = (r << 24) | (g << 16) | (b << 8) | 0xFFu;
      if (x >= 16 && x < 32) {  // a disc in a dark outline, nothing around it
        const int dx = x - 24, dy = y - 8, d2 = dx * dx + dy * dy;
        if (d2 > 49)
          rgba = 0;
        else if (d2 > 30)
          rgba = 0x1A1A2EFFu;
      } else if (x >= 32) {  // a glow, see-through by degrees, with holes
        rgba =
            (rgba & 0xFFFFFF00u) | static_cast<std::uint32_t>((x + y) % 4 == 0 ? 0x00 : 0x60 + (x - 32) * 8);
      }
      image->set(x, y, rgba);
    }
  image->renderMayKeepPixels = mayKeep;
  return image;
}

std::shared_ptr<Sprite> cut(const std::shared_ptr<Image>& image, int x) {
  auto s = std::make_shared<Sprite>();
  s->image = image;
  s->x = x;
  s->w = s->h = 16;
  return s;
}

/// The frame both renderers draw: a ground of tiles at a size that is no whole multiple
/// (some mirrored), figures at their own size, at whole multiples and at other sizes,
/// tinted, fading and flashing, glows over them, fills with fractional corners, a clipped
/// part and text.
void drawFrame(SdlRenderBackend& b, const std::shared_ptr<Image>& image, int step) {
  auto tile = cut(image, 0), figure = cut(image, 16), glow = cut(image, 32);
  b.beginFrame();
  b.fillRect({0, 0, 320, 200}, {0.12f, 0.08f, 0.06f, 1.0f});
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) {
      SpriteDraw d = SpriteDraw::of(*tile);
      // Cells of 24.6 pixels snapped to whole ones, as a level's cells are.
      // The first row and column start off the window, as a scrolled ground does.
      const float x0 = std::round(-12.0f + x * 24.6f), x1 = std::round(-12.0f + (x + 1) * 24.6f);
      const float y0 = std::round(-9.0f + y * 24.6f), y1 = std::round(-9.0f + (y + 1) * 24.6f);
      d.dest = {x0, y0, x1 - x0, y1 - y0};
      d.flipX = (x + y) % 3 == 0;
      d.flipY = (x * y) % 5 == 1;
      b.drawSprite(d);
    }
  struct Figure {
    PixelRect dest;
    Color color;
    bool flipX = false;
    bool silhouette = false;
  };
  const Figure figures[] = {
      {{20, 20, 16, 16}, Color::white()},
      {{40 + static_cast<float>(step), 20, 32, 32}, Color::white(), true},
      {{80, 20, 48, 48}, {1.0f, 0.55f, 0.4f, 1.0f}},               // tinted
      {{140, 20, 41, 41}, {1.0f, 1.0f, 1.0f, 0.45f}},              // fading, no whole multiple
      {{190, 20, 33, 27}, {0.3f, 0.9f, 1.0f, 0.8f}, true},         // tinted, fading, mirrored
      {{230, 20, 40, 40}, {1.0f, 1.0f, 1.0f, 1.0f}, false, true},  // a hit's flash
      {{20, 90, 50, 50}, Color::white()},
      {{80, 90, 25, 25}, {0.8f, 0.8f, 0.2f, 0.6f}, false, true},
  };
  for (const Figure& f : figures) {
    SpriteDraw d = SpriteDraw::of(*figure, f.color);
    d.dest = f.dest;
    d.flipX = f.flipX;
    d.silhouette = f.silhouette;
    b.drawSprite(d);
  }
  for (int i = 0; i < 3; ++i) {
    SpriteDraw d = SpriteDraw::of(*glow, {1.0f, 1.0f, 1.0f, 0.5f + 0.25f * i});
    d.dest = {120.0f + 37.0f * i, 100, 36, 36};
    b.drawSprite(d);
  }
  // A panel: fractional corners, see-through, under a clip.
  b.fillRect({200.4f, 110.6f, 90.3f, 60.5f}, {0.1f, 0.1f, 0.3f, 0.7f});
  b.setClip(PixelRect{205, 115, 80, 50});
  b.fillRect({190.5f, 140.5f, 120.0f, 10.25f}, {1.0f, 0.8f, 0.2f, 1.0f});
  SpriteDraw inPanel = SpriteDraw::of(*figure);
  inPanel.dest = {270, 100, 30, 30};
  b.drawSprite(inPanel);
  b.setClip(std::nullopt);
  TextDraw t;
  t.text = "Stage 2-1";
  t.pixelSize = 18;
  t.bold = true;
  t.color = {1.0f, 0.85f, 0.3f, 1.0f};
  t.rect = {10, 160, 180, 30};
  b.drawText(t);
  b.present();
}

TEST_F(RendererParityTest, SoftwareAndOpenGlDrawTheSameFrame) {
  auto software = open(WindowOptions::Drawing::Software, "software");
  auto opengl = open(WindowOptions::Drawing::Accelerated, "opengl");
  ASSERT_TRUE(software && opengl);
  // The software renderer keeps the only copy of a page it may keep: it must draw it as
  // the other draws its own copy. Later frames redraw only what moved.
  auto kept = page(true), own = page(false);
  for (int step : {0, 3, 7}) {
    drawFrame(*software, kept, step);
    drawFrame(*opengl, own, step);
    const auto a = software->readPixels(), b = opengl->readPixels();
    const auto d = test_support::comparePictures(a, b, 6);
    // Blending may round a step or two apart, and nothing else may differ: a pixel centre
    // on a texel's edge takes the same texel on both.
    const bool same = d.off < 320 * 200 / 1000 && d.rmse < 0.01;
    EXPECT_TRUE(same) << "step " << step << ": " << d.off << " pixels apart, the worst by " << d.worst
                      << ", RMSE " << d.rmse << "; see "
                      << test_support::keepPicture(a, 320, 200, "parity-software") << " and "
                      << test_support::keepPicture(b, 320, 200, "parity-opengl");
  }
}

}  // namespace
