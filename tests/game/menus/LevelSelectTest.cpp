// SPDX-License-Identifier: GPL-3.0-or-later
// Campaign progress as level select reads it: the two forms of the furthest level, the
// passed-level marks the portal records, the level buttons' looks and which levels start.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/content/art/RegisterArt.h"
#include "game/menus/LevelButton.h"
#include "game/menus/MenuLevels.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuPanels.h"
#include "game/menus/MenuTestSupport.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/Session.h"

namespace game {
namespace {

// Checks how a campaign record decides which levels are open, first on LevelProgress alone and
// then through the level select panel. A record holds playedLevel, where the campaign continues,
// and passedLevels, a comma-separated list with one entry per level in build order. The furthest
// level reached is the later of what these two say, and the buttons' looks, the dimmer over a
// stage and the refusals of ChangeScene follow from it. The fixture stores the record first and
// then loads a scene holding the panel, so each panel test starts from a known record.
TEST(LevelProgressTest, ReadsBothFormsOfALevelAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<LevelNumber> level;
  };
  // Stage and level each run from 1 to 8 as a single digit, with "Stage ", "Level " or nothing in
  // front. So 9-1, 1-0 and 12-1 are no levels.
  const Case cases[] = {
      {"Stage 2-3", LevelNumber{2, 3}},
      {"2-3", LevelNumber{2, 3}},
      {"Level 8-8", LevelNumber{8, 8}},
      {"1-1", LevelNumber{1, 1}},
      {"Stage 9-1", std::nullopt},
      {"Stage 1-0", std::nullopt},
      {"", std::nullopt},
      {"Battle", std::nullopt},
      {"Stage 12-1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LevelProgress::parse(c.text), c.level);
  }
  EXPECT_EQ(LevelProgress::shortForm("Stage 5-7"), "5-7");
  EXPECT_EQ(LevelProgress::shortForm(""), "1-1") << "an empty record stands for the first level";
  EXPECT_EQ(LevelProgress::shortForm("Battle"), "1-1");
  // The index counts from 1 through eight levels a stage: (stage - 1) * 8 + level, so 1-8 gives 8
  // and 8-8 gives 64.
  EXPECT_EQ(LevelProgress::buildIndex({1, 8}), 8);
  EXPECT_EQ(LevelProgress::buildIndex({8, 8}), 64);
}

TEST(LevelProgressTest, PassedLevelsKeepTheHardestDifficultyAtTheLevelsEntry) {
  // Level 1-3 is the third entry, so two empty ones go before it, and the list is no longer than
  // its last mark needs.
  std::string marks = LevelProgress::withPassedLevel("", {1, 3}, Difficulty::EASY);
  EXPECT_EQ(marks, ",,E");
  marks = LevelProgress::withPassedLevel(marks, {1, 1}, Difficulty::NORMAL);
  EXPECT_EQ(marks, "N,,E");
  marks = LevelProgress::withPassedLevel(marks, {1, 3}, Difficulty::HARD);
  EXPECT_EQ(marks, "N,,H");
  marks = LevelProgress::withPassedLevel(marks, {1, 3}, Difficulty::EASY);
  EXPECT_EQ(marks, "N,,H") << "replaying on easy keeps the hard mark";
  // Level 2-1 is the ninth level, so the list grows from three entries to nine, with empty ones
  // for the levels between.
  marks = LevelProgress::withPassedLevel(marks, {2, 1}, Difficulty::NORMAL);
  const auto entries = LevelProgress::splitPassedLevels(marks);
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[static_cast<std::size_t>(LevelProgress::entryIndex({2, 1}))], "N");

  PlayerData record;
  // Scene names that are not campaign levels are turned down with false; the later ",H" shows they
  // left no mark behind.
  EXPECT_FALSE(LevelProgress::applyPassedLevel(record, "Survival", 0));
  EXPECT_FALSE(LevelProgress::applyPassedLevel(record, "MenuGame", 0));
  EXPECT_TRUE(LevelProgress::applyPassedLevel(record, "Stage 1-2", 2));
  EXPECT_EQ(record.passedLevels, ",H");
}

class LevelSelectTest : public test::MenuTest {
 protected:
  MenuLevels& build(const std::string& playedLevel, const std::string& passed) {
    content::registerArt();  // the block and broken-block pictures of the buttons
    PlayerData record = Save::getSave("single/player1");
    record.playedLevel = playedLevel;
    record.passedLevels = passed;
    Save::setSave("single/player1", record);
    // Eight stages of eight levels, registered as empty scenes so that a chosen level can really
    // be loaded.
    for (int b = 1; b <= 64; ++b)
      engine::SceneManager::registerBuilder(engine::SceneManager::getSceneNameByBuildIndex(b),
                                            [](engine::Scene&) {});
    // This runs only when the scene is loaded, so panel_ is null until loadSceneNow below has
    // returned.
    engine::SceneManager::registerBuilder("MenuGame", [this](engine::Scene& s) {
      auto& canvas = engine::Canvas::create(s, "Canvas");
      panel_ = &buildLevelsPanel(s, canvas.gameObject(), {});
    });
    EXPECT_TRUE(engine::SceneManager::loadSceneNow("MenuGame"));
    panel_->setActive(true);
    frame();
    return *panel_->getComponentInChildren<MenuLevels>();
  }
  LevelButton& button(const std::string& level) {
    // Looks through inactive objects too, since the buttons of the pages not shown must be found
    // as well.
    for (auto* b : panel_->getComponentsInChildren<LevelButton>(true))
      if (b->gameObject().name == "Level " + level) return *b;
    ADD_FAILURE() << level;
    // A reference has to be returned even when no button matches; the failure above has already
    // marked the test as failed.
    return *panel_->getComponentInChildren<LevelButton>(true);
  }
  engine::GameObject* panel_ = nullptr;
};

TEST_F(LevelSelectTest, ButtonsShowPassedFurthestAndLockedLevelsWithTheirDifficultyColours) {
  // Stage 1: levels 1-3 passed on normal, hard and easy; the rest unmarked.
  build("Stage 2-3", "N,H,E");
  EXPECT_EQ(MenuLevels::progress().playLevel, "2-3");
  struct Case {
    const char* level;
    bool broken;
    engine::Color picture;
    engine::Color text;
  };
  const auto white = LevelButton::kNormal, grey = LevelButton::kLocked;
  // With 2-3 as the furthest level, everything before it is broken, marked or not (1-8 and 2-2
  // have no mark). 2-3 itself is whole but lit, and what follows is grey. The text takes the
  // colour of the difficulty recorded.
  const Case cases[] = {
      {"1-1", true, white, LevelButton::kNormal},
      {"1-2", true, white, LevelButton::kHard},
      {"1-3", true, white, LevelButton::kEasy},
      {"1-8", true, white, white},
      {"2-2", true, white, white},
      {"2-3", false, white, white},
      {"2-4", false, grey, grey},
      {"8-8", false, grey, grey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    LevelButton& b = button(c.level);
    b.refresh();
    // The second half makes sure the passed picture differs from the default one; if both were the
    // same, the first half would hold for unbroken buttons too.
    EXPECT_EQ(b.image->sprite == b.passed && b.passed != b.m_default, c.broken);
    EXPECT_EQ(b.image->color, c.picture);
    EXPECT_EQ(b.text->color, c.text);
  }
}

TEST_F(LevelSelectTest, PagesThroughEveryStageDimsThoseNotReachedAndStartsOnlyLevelsReached) {
  MenuLevels& levels = build("Stage 2-3", "");
  // actualMap is the page shown, which starts at 1 although the record has reached stage 2.
  EXPECT_EQ(levels.actualMap, 1);
  EXPECT_FALSE(levels.previous->activeSelf()) << "no page before the first";
  EXPECT_EQ(levels.next->getComponent<engine::UiImage>()->color, MenuLevels::kWhite);
  levels.nextStage();
  frame();
  EXPECT_EQ(levels.actualMap, 2);
  // Grey warns that stage 3 is not reached, yet the button still turns the page, as the next call
  // shows.
  EXPECT_EQ(levels.next->getComponent<engine::UiImage>()->color, MenuLevels::kGrey);
  EXPECT_EQ(levels.glow->getComponent<engine::UiImage>()->color.a, 0.0f) << "stage 2 is reached";
  levels.nextStage();
  EXPECT_EQ(levels.actualMap, 3) << "a stage not reached yet can be looked at";
  EXPECT_FLOAT_EQ(levels.glow->getComponent<engine::UiImage>()->color.a, 0.9f) << "dimmed";
  levels.ChangeScene("Stage 3-1");
  EXPECT_FALSE(engine::SceneManager::hasPendingLoad()) << "but not played";
  EXPECT_EQ(MenuNotice::lastMessage(),
            "Level 3-1 is locked: pass the levels before it first (you have reached 2-3)");
  // The keys never rest on a button under the dimmer.
  auto buttonsOf = [&](int page) {
    // Pages count from 1 and the stages list from 0.
    return levels.stages[static_cast<std::size_t>(page - 1)]->getComponentsInChildren<engine::Button>(true);
  };
  for (auto* b : buttonsOf(3)) EXPECT_FALSE(b->interactable) << b->gameObject().name;
  levels.previousStage();
  for (auto* b : buttonsOf(2)) EXPECT_TRUE(b->interactable) << b->gameObject().name;
  levels.previousStage();
  EXPECT_EQ(levels.actualMap, 1);
  // Shows pages 2 to 8 in turn, ending on the last one.
  for (int page = 1; page < 8; ++page) levels.showPage(page + 1);
  frame();
  EXPECT_FALSE(levels.next->activeSelf()) << "no page after the last";

  // One level past 2-3 on a page that is reached: the lock is judged by level, not just by stage.
  levels.ChangeScene("Stage 2-4");
  EXPECT_FALSE(engine::SceneManager::hasPendingLoad());
  levels.ChangeScene("Stage 1-8");
  // ChangeScene only queues the load and this frame carries it out. The checks after it read the
  // scene manager, the session and the events, no longer the panel.
  frame();
  EXPECT_EQ(engine::SceneManager::activeScene().buildIndex(), 8);
  EXPECT_EQ(Session::get().saveSlot, "single");
  // A single event, so the refused 3-1 and 2-4 were not recorded as loads.
  ASSERT_EQ(events("menu_load").size(), 1u);
  EXPECT_EQ(events("menu_load")[0]["scene"], "Stage 1-8");
}

TEST_F(LevelSelectTest, ReplayingAnEarlierLevelLocksNothingAlreadyReached) {
  // Levels 1-1 to 2-4 passed, then 1-3 replayed and passed: the record now continues from
  // 1-4, yet 2-5 stays open.
  MenuLevels& levels = build("Stage 1-4", "N,N,N,N,N,N,N,N,N,N,N,N");
  // The twelve marks cover the eight levels of stage 1 and four of stage 2, so the level after
  // them, 2-5, is later than the record's 1-4 and wins.
  EXPECT_EQ(MenuLevels::progress().playLevel, "2-5");
  EXPECT_EQ(levels.actualStage, 2);
  EXPECT_EQ(levels.actualLevel, 5);
  LevelButton& reached = button("2-4");
  reached.refresh();
  EXPECT_EQ(reached.image->color, LevelButton::kNormal);
  levels.ChangeScene("Stage 2-6");
  EXPECT_FALSE(engine::SceneManager::hasPendingLoad());
  levels.ChangeScene("Stage 2-5");
  frame();
  // 2-5 is build index 8 + 5 = 13.
  EXPECT_EQ(engine::SceneManager::activeScene().buildIndex(), 13);
  EXPECT_EQ(Save::getSave("single/player1").playedLevel, "Stage 1-4") << "Campaign still continues there";
}

TEST(LevelProgressTest, TheFurthestLevelReachedIsTheLaterOfTheRecordAndItsMarks) {
  struct Case {
    const char* played;
    const char* passed;
    LevelNumber furthest;
  };
  // A mark opens the level after it: in "N,,E" the last mark is 1-3, so 1-4 is reached despite the
  // gap, while "N,H" leads only to 1-3 and the record's 3-1 wins. The result stops at 8-8, a mark
  // past the last level counts for nothing, and so do letters that name no difficulty.
  const Case cases[] = {
      {"Stage 2-3", "", {2, 3}},
      {"Stage 1-2", "N,,E", {1, 4}},
      {"Stage 3-1", "N,H", {3, 1}},
      {"", "", {1, 1}},
      {"Stage 1-1", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,H", {8, 8}},
      {"Stage 1-1", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,N", {1, 1}},
      {"Stage 1-1", "x,?", {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.played) + " / " + c.passed);
    PlayerData record;
    record.playedLevel = c.played;
    record.passedLevels = c.passed;
    EXPECT_EQ(LevelProgress::furthestReached(record), c.furthest);
  }
}

TEST_F(LevelSelectTest, DifficultyButtonsStoreTheDifficulty) {
  MenuLevels& levels = build("Stage 1-1", "");
  // Normal comes last on purpose for the check below: the stored 0 is its value, and "Insane" must
  // leave it there.
  const std::pair<const char*, Difficulty> cases[] = {
      {"Hard", Difficulty::HARD}, {"Easy", Difficulty::EASY}, {"Normal", Difficulty::NORMAL}};
  for (const auto& [name, difficulty] : cases) {
    levels.SetDifficulty(name);
    EXPECT_EQ(Save::getSave("single/player1").difficulty, static_cast<std::int32_t>(difficulty)) << name;
  }
  levels.SetDifficulty("Insane");
  EXPECT_EQ(Save::getSave("single/player1").difficulty, 0) << "an unknown name stores nothing";
  EXPECT_EQ(levels.hard->getComponent<engine::UiImage>()->color, MenuLevels::kGrey);
}

TEST_F(LevelSelectTest, RecordingAPassedLevelMarksTheCurrentSaveModesRecord) {
  // The save slot chooses the record to mark: "single" leads to single/player1.
  Session::get().saveSlot = "single";
  EXPECT_TRUE(LevelProgress::recordPassedLevel("Stage 1-2", static_cast<std::int32_t>(Difficulty::HARD)));
  EXPECT_EQ(Save::getSave("single/player1").passedLevels, ",H");
  EXPECT_FALSE(LevelProgress::recordPassedLevel("Survival", 0));
}

}  // namespace
}  // namespace game
