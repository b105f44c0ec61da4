// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own frames, as a player's window shows them: the built program on a virtual
// display saves one frame (--screenshot) drawn by SDL's software renderer and the same
// frame drawn by OpenGL on Mesa's CPU rasteriser, and the two must be the same picture.
// A few frames are also held to reference pictures in tests/fixtures/goldens, so a change
// that alters both renderers alike is seen too; after a change meant to alter them, run
// the test with DETONAUT_UPDATE_GOLDENS=1 to write them again (and look at them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/PictureFile.h"
#include "support/PictureDifference.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {
using test_support::comparePictures;
using test_support::shellQuote;

struct GameFrame {
  const char* name;
  const char* scene;
  int frame;
  /// An input script for the run (empty: none).
  const char* input = "";
  /// The reference picture's file under tests/fixtures/goldens (empty: none).
  const char* golden = "";
};

void PrintTo(const GameFrame& frame, std::ostream* out) { *out << frame.name; }

// Levels are shown after their stage card has gone; each stage look has its own ground,
// walls, blocks and creatures.
const GameFrame kFrames[] = {
    {"MainMenu", "MenuGame", 300, "", "menu.png"},
    {"Stage1Look", "Stage 1-1", 300},
    {"Stage2Look", "Stage 2-1", 300, "", "stage-2-1.png"},
    {"Stage3Look", "Stage 3-1", 300},
    {"Stage4Look", "Stage 4-1", 300},
    {"Stage5Look", "Stage 5-1", 300},
    {"Stage6Look", "Stage 6-1", 300},
    {"Stage7Look", "Stage 7-1", 300},
    {"Stage8Look", "Stage 8-1", 300},
    {"BossArena", "Stage 3-8", 300, "", "boss-3-8.png"},
    {"PausePanelOverALevel", "Stage 4-1", 360, "320 Escape down\n323 Escape up\n"},
    {"LevelFadingIn", "Stage 2-1", 215},
    {"StageCardFadingIn", "Stage 1-1", 40},
};

class GameFramesTest : public ::testing::TestWithParam<GameFrame> {
 protected:
  // A screen on which the first window opens at the size the reference pictures have.
  static void SetUpTestSuite() { display = new test_support::VirtualDisplay("1920x1080x24"); }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }

  /// The frame as `renderer` ("software" or "opengl") draws it.
  engine::Image shot(const std::string& renderer) {
    const GameFrame& f = GetParam();
    const auto picture = dir / (renderer + ".png");
    std::string args = "--scene " + shellQuote(f.scene) + " --seed 5 --frames " + std::to_string(f.frame) +
                       " --screenshot " + shellQuote(picture.string()) + " --data-dir " +
                       shellQuote((dir / ("saves-" + renderer)).string());
    if (*f.input) {
      std::ofstream(dir / "input.txt") << f.input;
      args += " --input " + shellQuote((dir / "input.txt").string());
    }
    auto run = test_support::runDetonaut(dir.path(), args,
                                         "DISPLAY=" + display->display() + " SDL_RENDER_DRIVER=" + renderer);
    EXPECT_EQ(run.status, 0) << renderer << ": " << run.err;
    std::string error;
    auto image = engine::readPng(picture, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::Image{};
  }

  static inline test_support::VirtualDisplay* display = nullptr;
  test_support::TempDir dir;
};

/// Whether `a` and `b` are one picture: blending may round a step or two apart, nothing
/// more, on a share of pixels no larger than `share`.
::testing::AssertionResult samePicture(const engine::Image& a, const engine::Image& b, double share,
                                       const std::string& names) {
  if (a.width != b.width || a.height != b.height)
    return ::testing::AssertionFailure()
           << names << ": sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
  const auto d = comparePictures(a.pixels, b.pixels, 6);
  if (static_cast<double>(d.off) <= share * static_cast<double>(a.pixels.size()) && d.rmse < 0.01)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << names << ": " << d.off << " pixels apart, the worst by " << d.worst << ", RMSE " << d.rmse
         << "; see " << test_support::keepPicture(a.pixels, a.width, a.height, "frame-a") << " and "
         << test_support::keepPicture(b.pixels, b.width, b.height, "frame-b");
}

TEST_P(GameFramesTest, SoftwareAndOpenGlDrawTheSameFrame) {
  ASSERT_FALSE(display->display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  const engine::Image software = shot("software"), opengl = shot("opengl");
  ASSERT_GT(software.width, 0);
  EXPECT_TRUE(samePicture(software, opengl, 0.001, "software and opengl"));

  const GameFrame& f = GetParam();
  if (std::string(f.scene) == "Stage 2-1" && f.frame == 300) {
    // The HUD's heart and star, alone: the same picture both ways.
    for (auto [what, x] : {std::pair{"heart", 150}, std::pair{"star", 937}}) {
      const auto a = test_support::cropPicture(software, x, 12, 44, 44);
      const auto b = test_support::cropPicture(opengl, x, 12, 44, 44);
      EXPECT_LT(comparePictures(a.pixels, b.pixels, 6).rmse, 0.03) << what;
    }
  }
  if (!*f.golden) return;
  const std::filesystem::path golden = std::filesystem::path(DETONAUT_TEST_FIXTURES) / "goldens" / f.golden;
  if (const char* update = std::getenv("DETONAUT_UPDATE_GOLDENS"); update && *update) {
    ASSERT_EQ(engine::writePicture(golden, software), "");
    return;
  }
  std::string error;
  const auto reference = engine::readPng(golden, &error);
  ASSERT_TRUE(reference) << error << " (DETONAUT_UPDATE_GOLDENS=1 writes it)";
  // Another machine's fonts and rasteriser may round a little otherwise.
  EXPECT_TRUE(samePicture(software, *reference, 0.01, std::string("software and ") + f.golden));
  EXPECT_TRUE(samePicture(opengl, *reference, 0.01, std::string("opengl and ") + f.golden));
}

INSTANTIATE_TEST_SUITE_P(Frames, GameFramesTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<GameFrame>& frame) { return frame.param.name; });

}  // namespace
