// SPDX-License-Identifier: GPL-3.0-or-later
// The same game whatever the display does, and games played again: a window's irregular
// frame times give the headless trace, a recorded game replays to its own trace on a copy
// of the records it started from, and the player's saves are never touched by a replay.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ads/Advertising.h"
#include "engine/app/Application.h"
#include "engine/app/AssetPaths.h"
#include "engine/app/DemoScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/store/Preferences.h"
#include "game/enemies/WayFinder.h"
#include "game/grid/GameMap.h"
#include "game/menus/MenuScene.h"
#include "game/modes/SceneController.h"
#include "game/persistence/Session.h"
#include "game/scenes/Content.h"
#include "game/world/Portal.h"
#include "support/EngineReset.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {
using namespace engine;
using namespace engine::app;
using test_support::TempDir;

// A scene whose play depends on everything a recording must bring back: the stored
// records, the random generator, the input, frame time and real time.
class Ledger : public ComponentOf<Ledger> {
 public:
  void start() override { count_ = std::stoi(store::Preferences::instance().getString("ledger", "0")); }
  void update() override {
    elapsed_ += Time::deltaTime();
    if (Input::getKeyDown(Key::Space)) {
      ++count_;
      store::Preferences::instance().setString("ledger", std::to_string(count_));
      Trace::event("ledger", {{"count", count_},
                              {"roll", Random::range(0, 1000000)},
                              {"elapsed", elapsed_},
                              {"real", Time::realTimeSinceStart()}});
    }
    if (Input::getKeyDown(Key::W)) Trace::event("watch", {{"answer", Application::watchLastGame()}});
    if (Input::getKeyDown(Key::Q)) {
      Trace::event("quit");
      Application::quit();
    }
  }

 private:
  int count_ = 0;
  float elapsed_ = 0.0f;
};

// A few steps, a bomb and a retreat, as a player would start "Stage 1-1".
constexpr const char* kFirstSteps =
    "256 Right down\n300 Right up\n301 Space down\n302 Space up\n303 Left down\n340 Left up\n"
    "341 Down down\n380 Down up\n";

void registerGame() {
  registerDemoScene();
  game::content::registerContent();
  game::registerMenuScene();
  game::content::registerScenes(assetPath("levels"));
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  // Each run starts as a fresh program would: the tests share one process and the game
  // keeps its state in static holders.
  static void resetAll() {
    Trace::setSink(nullptr);
    Trace::close();
    store::Preferences::instance().close();
    test_support::resetEngineForTests();
    Input::reset();
    CollisionMatrix::reset();
    ads::Advertising::reset();
    game::WayFinder::ResetSharedState();
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  static std::string read(const std::string& file) { return test_support::slurpFile(file); }

  /// Runs the program in-process to its end; the exit status.
  int runApp(const Options& options, AppConfig config, long* drawn = nullptr) {
    Application app(std::move(config));
    const int started = app.start(options);
    if (started != 0) return started;
    const int status = app.run();
    if (drawn) *drawn = static_cast<HeadlessBackend&>(app.backend()).frames();
    app.shutdown();
    resetAll();
    return status;
  }

  /// Plays the ledger scene headless for `frames` frames with the input `script`, keeping
  /// the saves in saves/, the recording in game.rec and the trace in played.jsonl. The
  /// program's exit status.
  int recordLedger(const std::string& script, long frames) {
    write("in.txt", script);
    Options record;
    record.headless = true;
    record.scene = "Ledger";
    record.frames = frames;
    record.inputFile = path("in.txt");
    record.dataDir = path("saves");
    record.recordFile = path("game.rec");
    record.traceFile = path("played.jsonl");
    return runApp(record, ledgerConfig());
  }

  /// The options that play the recording `name` back headless, tracing to replayed.jsonl.
  Options replayOf(const std::string& name) const {
    Options replay;
    replay.headless = true;
    replay.replayFile = path(name);
    replay.traceFile = path("replayed.jsonl");
    return replay;
  }

  /// game.rec with its first `from` replaced by `to`, written as `name`. False (the
  /// recording is left as it is) when game.rec holds no `from`.
  bool alterRecording(const std::string& from, const std::string& to, const std::string& name) const {
    std::string text = read(path("game.rec"));
    const auto at = text.find(from);
    if (at == std::string::npos) return false;
    write(name, text.replace(at, from.size(), to));
    return true;
  }

  static AppConfig ledgerConfig() {
    AppConfig config;
    config.defaultScene = "MenuGame";
    config.registerScenes = [] {
      SceneManager::registerBuilder("MenuGame", [](Scene&) {});
      SceneManager::registerBuilder("Ledger",
                                    [](Scene& s) { s.createObject("Ledger").addComponent<Ledger>(); });
    };
    return config;
  }

  TempDir dir;
};

TEST_F(ReplayTest, IrregularFrameTimesInAWindowPlayTheHeadlessGame) {
  write("in.txt", std::string(kFirstSteps) + "500 Right down\n560 Right up\n");
  Options options;
  options.headless = true;
  options.scene = "Stage 1-1";
  options.seed = 7;
  options.frames = 720;
  options.inputFile = path("in.txt");
  options.dataDir = path("plain");
  options.traceFile = path("plain.jsonl");
  AppConfig config;
  config.defaultScene = "MenuGame";
  config.registerScenes = registerGame;
  ASSERT_EQ(runApp(options, config), 0);

  // A display that is never on time: early, late, a stall of a fifth of a second, two
  // frames in one, nothing at all between two passes.
  const std::vector<double> jitter = {0.004, 0.021, 0.0, 0.05, 0.012, 0.2, 0.001, 0.033, 0.017, 0.0166};
  double clock = 0.0;
  std::size_t tick = 0;
  config.wallClock = [&] { return clock += jitter[tick++ % jitter.size()]; };
  config.sleep = [&](double seconds) { clock += seconds; };
  options.dataDir = path("window");
  options.traceFile = path("window.jsonl");
  long drawn = 0;
  ASSERT_EQ(runApp(options, config, &drawn), 0);

  const std::string plain = read(path("plain.jsonl"));
  EXPECT_NE(plain.find("bomb_exploded"), std::string::npos) << "the script plays: " << plain;
  EXPECT_EQ(read(path("window.jsonl")), plain);
  EXPECT_LT(drawn, 720) << "several frames ran between two pictures";
  EXPECT_GT(drawn, 100);
}

TEST_F(ReplayTest, ARecordedGameReplaysToItsTraceOnACopyOfItsRecords) {
  {
    auto& prefs = store::Preferences::instance();
    ASSERT_TRUE(prefs.open(path("saves")).ok);
    prefs.setString("ledger", "5");
    prefs.setString("odd key\n%", std::string("bytes\0\xFF", 7));
    prefs.close();
  }
  ASSERT_EQ(recordLedger("10 Space down\n11 Space up\n20 Space down\n20 Space up\n45 Space down\n", 60), 0);
  const std::string played = read(path("played.jsonl"));
  ASSERT_NE(played.find("\"count\":8"), std::string::npos) << played;
  const std::string savesAfterPlay = read(path("saves/prefs.sqlite3"));

  Options replay = replayOf("game.rec");
  replay.dataDir = path("saves");
  ASSERT_EQ(runApp(replay, ledgerConfig()), 0);
  // The same counts (from 5, not from the 8 the saves hold now), rolls and clocks.
  EXPECT_EQ(read(path("replayed.jsonl")), played);
  EXPECT_EQ(read(path("saves/prefs.sqlite3")), savesAfterPlay) << "the replay wrote the player's saves";
  auto& prefs = store::Preferences::instance();
  ASSERT_TRUE(prefs.open(path("saves")).ok);
  EXPECT_EQ(prefs.getString("ledger"), "8");
}

TEST_F(ReplayTest, AReplayThatLeavesTheRecordedGameSaysSo) {
  ASSERT_EQ(recordLedger("3 Space down\n", 10), 0);

  // As if this build's game loaded another scene than the recorded one did.
  ASSERT_TRUE(alterRecording("#! 0 loaded Ledger", "#! 0 loaded Elsewhere", "moved.rec"))
      << read(path("game.rec"));
  testing::internal::CaptureStderr();
  const int status = runApp(replayOf("moved.rec"), ledgerConfig());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("the replay left the recorded game"), std::string::npos) << err;
}

TEST_F(ReplayTest, AGameThatQuitItselfReplaysToTheSameLastFrame) {
  ASSERT_EQ(recordLedger("5 Space down\n20 Q down\n", 60), 0);
  EXPECT_NE(read(path("game.rec")).find("#! end 20"), std::string::npos) << read(path("game.rec"));

  Application app(ledgerConfig());
  ASSERT_EQ(app.start(replayOf("game.rec")), 0);
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.framesRun(), 20);
  app.shutdown();
  EXPECT_EQ(read(path("replayed.jsonl")), read(path("played.jsonl")));
}

TEST_F(ReplayTest, TheMenusWishToWatchGetsTheAnswerTheRecordedGameGot) {
  EXPECT_EQ(Application::watchLastGame(), "Replays are not available here");
  ASSERT_EQ(recordLedger("5 W down\n", 10), 0);
  EXPECT_NE(read(path("played.jsonl")).find("Replays are watched in a window"), std::string::npos);

  ASSERT_TRUE(alterRecording("watch Replays%20are%20watched%20in%20a%20window",
                             "watch No%20game%20to%20watch%20yet", "answered.rec"))
      << read(path("game.rec"));
  ASSERT_EQ(runApp(replayOf("answered.rec"), ledgerConfig()), 0);
  EXPECT_NE(read(path("replayed.jsonl")).find("No game to watch yet"), std::string::npos);
}

// The built program in a real window on a virtual display: what it plays and records there
// is what it plays headless, and a replay of the window's recording is the same game again.
TEST(ReplayEndToEnd, AWindowPlaysRecordsAndReplaysTheHeadlessGame) {
  TempDir dir;
  test_support::VirtualDisplay display;
  ASSERT_FALSE(display.display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  std::ofstream(dir / "in.txt") << kFirstSteps;
  using test_support::shellQuote;
  auto args = [&](const std::string& run) {
    return "--scene 'Stage 1-1' --seed 7 --frames 480 --input " + shellQuote((dir / "in.txt").string()) +
           " --data-dir " + shellQuote((dir / run).string()) + " --trace " +
           shellQuote((dir / (run + ".jsonl")).string()) + " --record " +
           shellQuote((dir / (run + ".rec")).string());
  };
  auto headless = test_support::runDetonaut(dir.path(), "--headless " + args("headless"));
  ASSERT_EQ(headless.status, 0) << headless.err;
  auto window = test_support::runDetonaut(dir.path(), args("window"), "DISPLAY=" + display.display());
  ASSERT_EQ(window.status, 0) << window.err;
  const std::string played = test_support::slurpFile(dir / "headless.jsonl");
  ASSERT_NE(played.find("bomb_exploded"), std::string::npos) << played;
  EXPECT_EQ(test_support::slurpFile(dir / "window.jsonl"), played);

  // The window's recording, played back headless on top of saves that have moved on.
  const std::string saves = test_support::slurpFile(dir / "window" / "prefs.sqlite3");
  auto replay = test_support::runDetonaut(
      dir.path(), "--headless --replay " + shellQuote((dir / "window.rec").string()) + " --data-dir " +
                      shellQuote((dir / "window").string()) + " --trace " +
                      shellQuote((dir / "replay.jsonl").string()));
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(replay.reports(), 0) << replay.err;
  EXPECT_EQ(test_support::slurpFile(dir / "replay.jsonl"), played);
  EXPECT_EQ(test_support::slurpFile(dir / "window" / "prefs.sqlite3"), saves);
}

// A game recorded by the build before the names were put in plain English, on a store
// that build wrote (its options record with the stored key "joystic"): this build replays it
// to the very trace that build wrote, event names, fields and frames alike, up to where
// the game has since changed on purpose.
TEST(ReplayEndToEnd, AGameTheOlderBuildRecordedReplaysToTheTraceItWrote) {
  TempDir dir;
  using test_support::shellQuote;
  const std::filesystem::path older = std::filesystem::path(DETONAUT_TEST_FIXTURES) / "app/older-build";
  auto replay = test_support::runDetonaut(
      dir.path(), "--headless --replay " + shellQuote((older / "game.rec").string()) + " --data-dir " +
                      shellQuote((dir / "saves").string()) + " --trace " +
                      shellQuote((dir / "replay.jsonl").string()));
  // The recording holds Right down while the card after the hero's death is up. Such a
  // card now closes on any key after a second, so from there the game takes a shorter way
  // than the older build did and the replay says it left the recording (status 2). Up to
  // that card the trace is the older build's, line for line.
  const std::string played = test_support::slurpFile(older / "game.jsonl");
  ASSERT_NE(played.find("\"enemy_killed\""), std::string::npos);
  const std::string card = "\"event\":\"level_frozen\",\"frozen\":true}\n";
  const std::size_t upToCard = played.find(card);
  ASSERT_NE(upToCard, std::string::npos);
  // Which creature the blast took depends on where the creatures start, which has moved
  // on purpose since (away from the heroes' starts): of a kill, the frame and event count.
  auto comparable = [](std::string text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (const auto kill = line.find("\"event\":\"enemy_killed\""); kill != std::string::npos)
        line = line.substr(0, kill) + "\"event\":\"enemy_killed\"}";
      out += line + "\n";
      at = end + 1;
    }
    return out;
  };
  const std::string replayed = test_support::slurpFile(dir / "replay.jsonl");
  EXPECT_EQ(comparable(replayed.substr(0, upToCard + card.size())),
            comparable(played.substr(0, upToCard + card.size())));
  EXPECT_EQ(replay.status, 2) << replay.err;
}

}  // namespace
