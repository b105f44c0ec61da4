// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign statistics panel: the lives display and the 4:00 clock that lets six
// chasers loose once it reaches 0:00, counting only seconds of play.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/grid/EnemyIds.h"
#include "game/grid/PrefabTile.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/ChaserRelease.h"
#include "game/persistence/Session.h"
#include "game/streams/GameStateStream.h"
#include "game/streams/StreamTestSupport.h"
#include "support/EngineReset.h"

namespace game {
namespace {

/// Stands in for a creature: keeps the id the release hands it.
class ReleasedMarker : public engine::ComponentOf<ReleasedMarker>, public TileEnemy {
 public:
  // Starts below any id the release gives out in these tests (11 to 16), so a marker that never
  // got one shows up as -1.
  std::int32_t id = -1;
  void setWalls(engine::Tilemap*) override {}
  void setId(std::int32_t value) override { id = value; }
};

// Every test starts with a reset engine, a one-panel scene already loaded and one frame run.
// `releases` gathers the count carried by each "enemies_released" trace event, so its size says
// how often a release happened and its values how many chasers came.
class StatisticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    Session::get().points = 0;
    Session::get().bestPoints = 0;
    // Registered before the scene loads, because the builder below looks the template up by this
    // path.
    auto& chaser = engine::Resources::createTemplate("Test/Chaser", "Chaser");
    chaser.addComponent<ReleasedMarker>();
    // The sink captures `this`, so it must be taken out again before the fixture is gone; TearDown
    // does that first.
    engine::Trace::setSink([this](const nlohmann::ordered_json& e) {
      if (e.value("event", "") == "enemies_released") releases.push_back(e.value("count", 0));
    });
    // The builder runs during loadSceneNow, so `panel` is null until that call in SetUp has
    // returned.
    engine::SceneManager::registerBuilder("Stage 1-1", [this](engine::Scene& s) {
      auto& root = s.createObject("Statistic");
      root.tag = "Statistic";
      panel = &root.addComponent<CampaignStatistic>();
      // Gives each of the panel's four object fields its own child with a Label, all before the
      // panel sees its first frame.
      for (auto* field : {&panel->live, &panel->clock, &panel->score, &panel->bestScore}) {
        auto& o = s.createObject("Label", &root);
        o.addComponent<engine::Label>();
        *field = &o;
      }
      panel->enemyWhenTimeEnd = engine::Resources::load("Test/Chaser");
    });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
    frame();
  }
  void TearDown() override {
    engine::Trace::setSink(nullptr);
    engine::SceneManager::reset();
    test::resetGameState();
  }

  void frame() { engine::FrameLoop::runFrame(1.0f / 60.0f); }
  // Turns seconds into whole fixed steps, so the tests run on game time and not on the wall clock.
  // Adding 0.5 before the cast rounds to the nearest frame, which keeps a product just under a
  // whole number from losing one: 54 s gives 3240 frames.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) frame();
  }
  std::string clock() const { return panel->clockText->text; }
  std::vector<ReleasedMarker*> released() {
    return engine::SceneManager::activeScene().findObjectsOfType<ReleasedMarker>();
  }

  CampaignStatistic* panel = nullptr;
  std::vector<int> releases;
};

// The display stops at 9: 10 and 12 lives both show "9".
TEST_F(StatisticTest, LivesShowOneDigit) {
  for (auto [lives, shown] :
       std::vector<std::pair<int, const char*>>{{0, "0"}, {3, "3"}, {9, "9"}, {10, "9"}, {12, "9"}}) {
    panel->setLife(lives);
    EXPECT_EQ(panel->liveText->text, shown) << lives;
  }
  panel->setLife(7);
  EXPECT_EQ(panel->getLife(), 7);
}

// The readings add up to 240 seconds of play: 1 + 54 leaves 3:05, the pause adds nothing, 183 more
// make 238 and leave 0:02, and two single seconds reach 0:00.
TEST_F(StatisticTest, ClockCountsDownFromFourMinutesAndReleasesSixChasersOnce) {
  EXPECT_EQ(clock(), "4:00");
  // An arbitrary start for the id counter: six chasers must take 11 to 16 and leave it at 17.
  EnemyIds::active().next = 11;
  GameStateStream::setState(GameState::GAMEPLAY);
  // The first frame of play alone must not take a second off the display.
  frame();
  EXPECT_EQ(clock(), "4:00");
  seconds(1.0f);
  EXPECT_EQ(clock(), "3:59");
  seconds(54.0f);
  EXPECT_EQ(clock(), "3:05");

  // Ten seconds of pause do not count.
  GameStateStream::setState(GameState::PAUSE);
  seconds(10.0f);
  EXPECT_EQ(clock(), "3:05");
  GameStateStream::setState(GameState::GAMEPLAY);

  seconds(183.0f);
  EXPECT_EQ(clock(), "0:02");
  seconds(1.0f);
  EXPECT_EQ(clock(), "0:01");
  EXPECT_TRUE(released().empty());
  seconds(1.0f);
  EXPECT_EQ(clock(), "0:00");
  // One event that counts six, not six events of one.
  ASSERT_EQ(releases, std::vector<int>{6});
  auto six = released();
  ASSERT_EQ(six.size(), 6u);
  for (std::size_t i = 0; i < six.size(); ++i) {
    // No level grid here: all at the release point.
    EXPECT_EQ(six[i]->transform().position(), (engine::Vec2{-7.5f, 4.5f}));
    EXPECT_EQ(six[i]->id, 11 + static_cast<int>(i));
  }
  EXPECT_EQ(EnemyIds::active().next, 17);

  // Half a minute past zero shows that the clock neither goes below 0:00 nor fires again.
  seconds(30.0f);
  EXPECT_EQ(clock(), "0:00");
  EXPECT_EQ(releases.size(), 1u) << "the clock has stopped";
}

TEST_F(StatisticTest, TheClockStopsWhenTheLevelEndsAndReleasesNobodyDuringTheOutro) {
  GameStateStream::setState(GameState::GAMEPLAY);
  seconds(238.0f);
  EXPECT_EQ(clock(), "0:02");
  // The heroes have left (or died): the outro plays, longer than the clock has left.
  GameStateStream::setState(GameState::OUTRO);
  seconds(10.0f);
  EXPECT_EQ(clock(), "0:02");
  EXPECT_TRUE(releases.empty());
  EXPECT_TRUE(released().empty());
}

// A score of 300 leaves the best at 500; 800 beats it and reaches the session and the best score's
// label as well.
TEST_F(StatisticTest, ScoreRaisesTheBestScoreOnlyWhenBeaten) {
  panel->setBestScore(500);
  panel->setScore(300);
  EXPECT_EQ(Session::get().points, 300);
  EXPECT_EQ(panel->getBestScore(), 500);
  panel->setScore(800);
  EXPECT_EQ(panel->getScore(), 800);
  EXPECT_EQ(Session::get().bestPoints, 800);
  EXPECT_EQ(panel->bestScoreText->text, "800");
}

// On a level's grid the six start on six free cells round the release point, nearest first,
// and none within three steps of a hero.
TEST(ChaserStartsTest, SixFreeCellsRoundTheReleasePointAwayFromTheHeroes) {
  // 9 x 5 cells, tile cells (-10, 1) .. (-2, 5); the release point's cell is (-8, 4).
  const std::vector<std::string> rows = {
      "#########",  //
      "#..B....#",  //
      "#.#.#.#.#",  //
      "#.......#",  //
      "#########",  //
  };
  // Cells marked '#' are never written below and keep the fill '+'. The text has its top row first
  // while the grid's y grows upwards, hence 4 - r: the block in text row 1, column 3 lands in grid
  // cell (3, 3).
  GameMapGrid grid(9, 5, u'+');
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 9; ++c)
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#')
        grid(c, 4 - r) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'B' ? u'B' : u'.';
  // Grid cell (c, y) is tile cell (c - 10, y + 1), so the block at (3, 3) is tile cell (-7, 4),
  // right beside the release point.
  const engine::Vec3i origin{-10, 1, 0};
  const engine::Vec2 release{-7.5f, 4.5f};
  // Floors instead of truncating, since the coordinates are negative: -7.5 belongs to cell -8, but
  // a plain cast would give -7.
  auto cell = [](engine::Vec2 p) {
    return std::pair{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
  };

  const auto apart = chaserStarts(grid, origin, release, {}, 6);
  ASSERT_EQ(apart.size(), 6u);
  EXPECT_EQ(cell(apart[0]), (std::pair{-8, 4})) << "the release point itself first";
  std::set<std::pair<int, int>> distinct;
  for (auto p : apart) {
    distinct.insert(cell(p));
    // Goes back from tile cell to grid cell: (-8, 4) becomes (2, 3).
    EXPECT_EQ(grid(cell(p).first + 10, cell(p).second - 1), u'.') << "a free cell, no block";
  }
  EXPECT_EQ(distinct.size(), 6u) << "six different cells";

  // A hero in the top-left corner: nothing within three steps of it.
  const engine::Vec2 hero{-8.5f, 4.5f};
  for (auto p : chaserStarts(grid, origin, release, {hero}, 6)) {
    const auto [x, y] = cell(p);
    // Steps are counted along the axes from the hero's cell (-9, 4). The release point's own cell
    // is one step away, so this time it is ruled out too.
    EXPECT_GT(std::abs(x + 9) + std::abs(y - 4), kChaserHeroDistance) << x << "," << y;
  }

  // With an empty grid there are no cells to choose from, and all six get the release point
  // itself, as in the countdown test above.
  EXPECT_EQ(chaserStarts(GameMapGrid{}, origin, release, {}, 6), std::vector<engine::Vec2>(6, release));
}

}  // namespace
}  // namespace game
