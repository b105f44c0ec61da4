// SPDX-License-Identifier: GPL-3.0-or-later
// The program run in-process and headless: frames at a fixed step, the scene-load
// trace event, scripted input, and the demo scene's box steering into a wall.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/app/Application.h"
#include "engine/app/DemoScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Label.h"
#include "support/TempDir.h"

namespace {
using namespace engine;
using namespace engine::app;
using test_support::TempDir;

// A global, because the scene builder creates the Counter and the test holds no pointer to it.
// SetUp sets it back to zero.
int updates = 0;
class Counter : public ComponentOf<Counter> {
 public:
  void update() override { ++updates; }
};

class ApplicationTest : public ::testing::Test {
 protected:
  // Also called by hand between the cases of the start-up tests, so it must work on a used
  // fixture. Of options it assigns headless and dataDir alone; other fields keep what a test put
  // there.
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    Input::reset();
    // A card left on screen by an earlier test would take this program's input.
    ads::Advertising::reset();
    updates = 0;
    options.headless = true;
    options.dataDir = dir.path().string();
    config.defaultScene = "Tiny";
    config.registerScenes = [] {
      SceneManager::registerBuilder("Tiny",
                                    [](Scene& s) { s.createObject("Counter").addComponent<Counter>(); });
      // "Title" is the one scene in the build list and gets index 0. "Tiny" is registered but not
      // listed, so its index is -1; the trace test relies on both.
      SceneManager::setBuildList({"Title"});
      SceneManager::registerBuilder("Title", [](Scene&) {});
      registerDemoScene();
    };
  }
  // The trace and the preferences are closed here because their files lie in dir, which is removed
  // only when the fixture is destroyed, after TearDown.
  void TearDown() override {
    Trace::setSink(nullptr);
    Trace::close();
    store::Preferences::instance().close();
    SceneManager::reset();
    FrameLoop::reset();
    Input::reset();
  }
  // The stream is a temporary, so the file is written out and closed by the end of the statement,
  // before a program is started on it.
  void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  TempDir dir;
  Options options;
  AppConfig config;
};

// 30 frames of 1/60 s make 0.5 s, with one update a frame. Fixed steps follow simulated time
// instead, so their count differs from the frame count.
TEST_F(ApplicationTest, AHeadlessRunStepsNFramesOfASixtiethOfASecond) {
  options.frames = 30;
  Application app(config);
  ASSERT_EQ(app.start(options), 0);
  EXPECT_TRUE(app.backend().headless());
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.framesRun(), 30);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(FrameLoop::fixedStepCount(), 25);  // half a second of 0.02 s steps
  EXPECT_NEAR(Time::time(), 0.5, 1e-4);
  EXPECT_EQ(static_cast<HeadlessBackend&>(app.backend()).frames(), 30);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
  app.shutdown();
}

TEST_F(ApplicationTest, EverySceneLoadIsTracedWithItsNameAndBuildIndex) {
  std::vector<nlohmann::ordered_json> events;
  options.traceFile = (dir / "trace.jsonl").string();
  options.frames = 2;
  Application app(config);
  ASSERT_EQ(app.start(options), 0);
  // Set after start(), so the sink misses the load of "Tiny" and gets "Title" alone. The trace
  // file was open from the start and holds both.
  Trace::setSink([&](const nlohmann::ordered_json& e) { events.push_back(e); });
  SceneManager::loadScene("Title");
  app.run();
  app.shutdown();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "scene_loaded");
  EXPECT_EQ(events[0]["name"], "Title");
  EXPECT_EQ(events[0]["buildIndex"], 0);
  std::ifstream trace(dir / "trace.jsonl");
  std::string first, second;
  std::getline(trace, first);
  std::getline(trace, second);
  auto start = nlohmann::json::parse(first);
  EXPECT_EQ(start["event"], "scene_loaded");
  EXPECT_EQ(start["name"], "Tiny");
  EXPECT_EQ(start["buildIndex"], -1);
  EXPECT_EQ(start["frame"], 0);
  EXPECT_EQ(nlohmann::json::parse(second)["frame"], 1);  // loaded at the end of frame 1
}

TEST_F(ApplicationTest, StartUpProblemsAreOneLineAndStatusTwo) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"unknown scene", [&] { options.scene = "Nowhere"; }, "no scene named \"Nowhere\""},
      {"missing level file",
       [&] {
         options.scene = "Broken";
         // The registration is copied before it is replaced, and the new one holds the copy by
         // value. Calling config.registerScenes from inside itself would never end.
         auto reg = config.registerScenes;
         config.registerScenes = [reg, this] {
           reg();
           SceneManager::registerBuilder("Broken",
                                         [this](Scene& s) { buildDemoScene(s, dir / "missing.tmj"); });
         };
       },
       "missing.tmj"},
      {"missing input script", [&] { options.inputFile = (dir / "none.txt").string(); }, "none.txt"},
      {"unwritable trace", [&] { options.traceFile = (dir / "no/such/dir/t.jsonl").string(); }, "t.jsonl"},
  };
  // What a case puts in options is still there for the cases after it, as SetUp doesn't clear
  // scene, inputFile or traceFile. The order of the table therefore counts.
  for (const Case& c : cases) {
    SetUp();
    c.setUp();
    Application app(config);
    testing::internal::CaptureStderr();
    int status = app.start(options);
    std::string err = testing::internal::GetCapturedStderr();
    app.shutdown();
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    // rfind from position 0 can match only at the very start, so this checks the prefix of the
    // line.
    EXPECT_EQ(err.rfind("detonaut: ", 0), 0u) << err;
    TearDown();
    // Sets the fixture up again, so that the framework's own TearDown after the last case has
    // something to take down.
    SetUp();
  }
}

// A value from outside is quoted by its start: each of these once came back whole, a line
// as long as the value itself.
TEST_F(ApplicationTest, LongValuesInStartUpProblemsAreCutShort) {
  const std::string longName(10'000, 'S');
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"a scene name of 10 KB", [&] { options.scene = longName; }, "no scene named \"SSS"},
      {"a key name of 4 MB in an input script",
       [&] {
         writeFile("keys.txt", "5 " + std::string(4u << 20, 'K') + " down\n");
         options.inputFile = (dir / "keys.txt").string();
       },
       "keys.txt:1: unknown key \"KKK"},
  };
  for (const Case& c : cases) {
    // Emptied before SetUp, or the long scene name of the first case would still be set when the
    // key name is tried.
    options = {};
    config = {};
    SetUp();
    c.setUp();
    Application app(config);
    testing::internal::CaptureStderr();
    const int status = app.start(options);
    const std::string err = testing::internal::GetCapturedStderr();
    app.shutdown();
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << c.what << ": " << err.substr(0, 300);
    // The ellipsis shows that the value was cut, and the size limit below that the cut is short:
    // 1500 bytes against values of 10,000 and 4,194,304.
    EXPECT_NE(err.find("\u2026"), std::string::npos) << c.what << ": " << err.substr(0, 300);
    EXPECT_LT(err.size(), 1500u) << c.what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
    TearDown();
    SetUp();
  }
}

class DemoSceneTest : public ApplicationTest {
 protected:
  GameObject& box() {
    auto* b = SceneManager::activeScene().find("Box");
    EXPECT_NE(b, nullptr);
    return *b;
  }
  // Reads the label afresh at each call, so it gives the text as of the last frame stepped. The
  // demo scene must already be loaded.
  std::string status() { return SceneManager::activeScene().find("Status")->getComponent<Label>()->text; }
};

// The script presses Right on frame 1 and never lets go, so the key is held for all 360 frames.
// The first 60 are one second, hence 5 units.
TEST_F(DemoSceneTest, TheBoxSteersByKeysAndStopsAtTheWall) {
  writeFile("walk.txt", "1 Right down\n");
  options.scene = kDemoSceneName;
  options.inputFile = (dir / "walk.txt").string();
  Application app(config);
  ASSERT_EQ(app.start(options), 0);
  Vec2 start = box().transform().position();
  for (int i = 0; i < 60; ++i) app.stepFrame();
  Vec2 moved = box().transform().position();
  EXPECT_NEAR(moved.x - start.x, 5.0f, 0.3f);  // 5 units a second
  EXPECT_NEAR(moved.y, start.y, 0.01f);
  // 300 more frames are 5 s, enough for 25 units of free travel, so the box ends pressed against
  // the wall.
  for (int i = 0; i < 300; ++i) app.stepFrame();
  // The right outer wall's inner face is at x = 10; the box is 0.9 wide.
  EXPECT_NEAR(box().transform().position().x, 10.0f - 0.45f, 0.05f);
  app.shutdown();
}

// On a screen 1280 wide the button spans x from 1168 to 1272 and y from 24 to 80, measured from
// the bottom, so the pointer at (1220, 50) lands inside it.
TEST_F(DemoSceneTest, SpaceAndTheButtonPlaySounds) {
  // The "Thump!" button sits in the bottom-right corner: 104 x 56, 8 in and 24 up.
  writeFile("play.txt",
            "2 Space down\n3 Space up\n"
            "5 pointer 1220 50 down\n6 pointer 1220 50 up\n");
  options.scene = kDemoSceneName;
  options.inputFile = (dir / "play.txt").string();
  Application app(config);
  ASSERT_EQ(app.start(options), 0);
  // Taken before any frame is stepped: the music is the one voice playing, and the base for the
  // next count.
  int musicOnly = Audio::backend().activeVoices();
  EXPECT_EQ(musicOnly, 1);
  // Two steps reach frame 2, where the script presses Space; its sound joins the music, making two
  // voices.
  app.stepFrame();
  app.stepFrame();
  EXPECT_EQ(Audio::backend().activeVoices(), 2);
  // Four more steps reach frame 6, where the pointer is released over the button. The status
  // counts Space and the button, and leaves out the music.
  for (int i = 0; i < 4; ++i) app.stepFrame();
  EXPECT_NE(status().find("sounds played: 2"), std::string::npos) << status();
  app.shutdown();
}

}  // namespace
