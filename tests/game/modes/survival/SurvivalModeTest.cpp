// SPDX-License-Identifier: GPL-3.0-or-later
// The survival mode on its real scene: the score screen and the arena draw, kinds unlocking
// with the kills, replacements of the dead, the power-up bricks and their thresholds, a board
// with no room for a brick, the end of a game and what the next game starts from.
#include <chrono>
#include <set>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Label.h"
#include "game/enemies/Enemy.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuTemplates.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalRanking.h"
#include "game/modes/survival/SurvivalTestScene.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/PlayerTemplates.h"
#include "game/world/BoostScript.h"
#include "support/HudCover.h"

namespace game::survivaltest {
namespace {

// Save record that the tests read back. Its `points` field holds the best place and `bestPoints`
// the best score, so after a 1500-point game it reads points 93, bestPoints 1500. A lower `points`
// is therefore the better one.
const char* kRecord = "survival/player1";

std::string text(engine::GameObject* root, const std::string& path) {
  engine::GameObject* o = root ? root->find(path) : nullptr;
  auto* l = o ? o->getComponentInChildren<engine::Label>(true) : nullptr;
  return l ? l->text : "<none>";
}

// The tag alone is not enough: only tagged objects that also carry a SurvivalBrick count. Tests
// take `front()` where the score has passed a single threshold, so that one brick is the whole
// list.
std::vector<engine::GameObject*> bricks(engine::Scene& s) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : s.findGameObjectsWithTag("Destructible Block"))
    if (o->getComponent<SurvivalBrick>()) out.push_back(o);
  return out;
}

// A null object or one without a BoostScript reads as Speed. The tests compare only with
// BombControl and ExplosionPass, so a missing power-up can never pass for the kind they look for.
PowerUpKind kindOf(const engine::GameObject* powerUp) {
  const auto* b = powerUp ? powerUp->getComponent<BoostScript>() : nullptr;
  return b ? b->powerUpKind : PowerUpKind::Speed;
}

TEST(SurvivalRankingTest, PlacesFollowTheTable) {
  struct Case {
    std::int32_t score, place;
  };
  // The inner thresholds are tried on both sides: 99 points still give place 95 and 100 give 94;
  // 1299 give 94 and 1300 give 93. Place 1 starts at 5000000 and is the end of the table, so
  // 90000000 points stay there.
  for (const Case c : {Case{0, 95}, Case{99, 95}, Case{100, 94}, Case{1299, 94}, Case{1300, 93},
                       Case{4999999, 2}, Case{5000000, 1}, Case{90000000, 1}})
    EXPECT_EQ(SurvivalRanking::placeOf(c.score), c.place) << c.score;
}

TEST_F(SurvivalSceneTest, AFreshPlayerSeesBestScoreZeroAndPlace95OnOneArenaOfTheirOwn) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
  frame();
  engine::GameObject* controller = scene().find("Survival Controller");
  EXPECT_EQ(text(controller, "Text/Best Score"), "0");
  EXPECT_EQ(text(controller, "Text/Position"), "95");
  // `points` is the place here, not a score. It must be written by the score screen itself, before
  // any play, which is why this is read ahead of the wait for GAMEPLAY.
  EXPECT_EQ(Save::getSave(kRecord).points, 95) << "the first place shown is stored";

  // Counts the grids whose own active flag is set: whatever number of arenas the scene holds, the
  // draw must leave exactly one switched on.
  int active = 0;
  scene().forEachObject([&](engine::GameObject& o) {
    if (o.tag == "Grid" && o.activeSelf()) ++active;
  });
  EXPECT_EQ(active, 1);
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(hero()->life, 3);
  EXPECT_GE(scene().findGameObjectsWithTag("Enemy").size(), 4u) << "the arena's first enemies";
  EXPECT_EQ(Session::get().saveSlot, "survival");
  EXPECT_EQ(count("survival_started"), 1);
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Place/Text"), "95");
}

TEST_F(SurvivalSceneTest, TheArenaIsDrawnAtRandom) {
  std::set<std::string> seen;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    // Seeding comes before the load because the load and the frame after it make the draw. Fixed
    // seeds make the twelve draws the same on every run, and the set keeps each arena name once,
    // so the check below counts different arenas.
    engine::Random::seed(seed);
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
    frame();
    if (engine::GameObject* grid = scene().findWithTag("Grid")) seen.insert(grid->name);
  }
  EXPECT_GE(seen.size(), 3u);
}

// The rule checked is 1 + kills / 5 in whole numbers, capped at 14: 9 kills give 1 + 1 = 2 kinds,
// 64 give 1 + 12 = 13, 65 give 14, and 80 would give 17 but stay at 14.
TEST_F(SurvivalSceneTest, KindsJoinAtTheFifthAndEveryFifthKillUpToFourteen) {
  startGame();
  const engine::Vec2 at = hero()->transform().position();
  struct Step {
    int kills, kinds;
  };
  int kills = 0;
  for (const Step s :
       {Step{4, 1}, Step{5, 2}, Step{9, 2}, Step{10, 3}, Step{64, 13}, Step{65, 14}, Step{80, 14}}) {
    // `kills` runs on from one step to the next, so the table holds totals: the step to 9 adds
    // only four calls after the step to 5. Each createEnemies call counts as one kill, with no
    // enemy having to die.
    while (kills < s.kills) {
      SurvivalTileMap::createEnemies(at);
      ++kills;
      const engine::GameObject* spawned = SurvivalTileMap::game().enemy.get();
      ASSERT_NE(spawned, nullptr);
      ASSERT_NE(spawned->getComponent<Enemy>(), nullptr);
    }
    EXPECT_EQ(SurvivalTileMap::game().hardestEnemy, s.kinds) << "after " << s.kills << " kills";
  }
  // Going from 1 kind to 14 takes thirteen unlocks; the kills from 66 to 80 must report none.
  EXPECT_EQ(count("enemy_kind_unlocked"), 13);
}

TEST_F(SurvivalSceneTest, ADeadEnemyScoresAndLeavesTwoInItsPlaceAndTheFirstBrickHidesTheRemoteControl) {
  startGame();
  SurvivalTileMap* map = arena();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->powerUps.size(), 8u);
  // Index 6, counted from zero. The pointer is taken before the kill because hiding the power-up
  // removes its entry from the list, after which the index no longer leads to it.
  engine::GameObject* sixth = map->powerUps[6].get();
  const std::size_t before = scene().findGameObjectsWithTag("Enemy").size();
  auto* victim = scene().findWithTag("Enemy")->getComponent<Enemy>();
  ASSERT_NE(victim, nullptr);
  victim->DestroyGameObject();

  // The death is not counted inside the call above but some frames later, so the test waits for
  // the counter before looking at the score and the replacements.
  ASSERT_TRUE(runUntil([] { return SurvivalTileMap::game().killedEnemies == 1; }, 120));
  frame();
  // One enemy goes and two come: before - 1 + 2.
  EXPECT_EQ(scene().findGameObjectsWithTag("Enemy").size(), before + 1);
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Score/Text"), "100");
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Place/Text"), "94");
  const PlayerData stored = Save::getSave(kRecord);
  EXPECT_EQ(stored.bestPoints, 100);
  EXPECT_EQ(stored.points, 94);

  // The kill's 100 points are also the first brick threshold, so this one death is enough to bring
  // a brick.
  ASSERT_TRUE(runUntil([&] { return !bricks(scene()).empty(); }, 5));
  auto* brick = bricks(scene()).front()->getComponent<SurvivalBrick>();
  EXPECT_EQ(brick->powerUp.get(), sixth);
  EXPECT_EQ(kindOf(sixth), PowerUpKind::BombControl);
  EXPECT_EQ(map->powerUps.size(), 7u);
  for (const auto& p : map->powerUps) EXPECT_NE(p.get(), sixth) << "a power-up above index 3 hides once";
}

// The threshold starts at 100 and doubles with each brick, so 1000 points pass 100, 200, 400 and
// 800 and stop short of 1600: four bricks, one in each of the first four frames, then no more.
TEST_F(SurvivalSceneTest, AScoreJumpOverSeveralThresholdsMakesOneBrickPerFrame) {
  startGame();
  panel()->setScore(1000);
  std::vector<std::size_t> perFrame;
  for (int i = 0; i < 6; ++i) {
    frame();
    perFrame.push_back(bricks(scene()).size());
  }
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 4, 4, 4}));
  EXPECT_EQ(panel()->pointsToCreateBrick, 1600);
  EXPECT_EQ(count("brick_created"), 4);
}

TEST_F(SurvivalSceneTest, NoBrickHidesTheExplosionPassBelow10000Points) {
  startGame();
  SurvivalTileMap* map = arena();
  // The first draw of a game is fixed and has to be used up here; otherwise it would be the first
  // of the draws counted below.
  map->randBoost();
  EXPECT_EQ(map->rand, SurvivalTileMap::kFirstBrickPowerUp) << "the first brick of the game";
  // Writes the session's points directly, not through the panel, so that the score changes without
  // asking for bricks. The draw is random: 400 tries make it very unlikely that an allowed kind is
  // missed, while for a forbidden kind a single hit is enough to fail.
  auto drawsPass = [&](std::int32_t score) {
    Session::get().points = score;
    for (int i = 0; i < 400; ++i) {
      map->randBoost();
      if (kindOf(map->powerUps[static_cast<std::size_t>(map->rand)].get()) == PowerUpKind::ExplosionPass)
        return true;
    }
    return false;
  };
  // 9999 and 10000 are the two sides of the limit: the last score that rules the pass out and the
  // first that lets it in.
  EXPECT_FALSE(drawsPass(9999));
  EXPECT_TRUE(drawsPass(10000));
}

TEST_F(SurvivalSceneTest, BricksWearTheArenasLookAndFadeIn) {
  registerMenuTemplates();  // the looks' clips come with the menu's bricks
  // Must come before startGame, since the scene is built from the registered maps at load. With a
  // single map the arena draw has one possible result, and the look expected below is certain.
  useArenas({levelsFolder() / "survival" / "Castle-Hall.tmj"});
  startGame();
  panel()->setScore(100);
  ASSERT_TRUE(runUntil([&] { return !bricks(scene()).empty(); }, 5));
  frame();  // the brick starts
  engine::GameObject* brick = bricks(scene()).front();
  auto* survivalBrick = brick->getComponent<SurvivalBrick>();
  EXPECT_EQ(survivalBrick->kind, TypeOfSurvivalBlock::CastleBlockII);
  EXPECT_EQ(brick->getComponent<engine::Animator>()->currentClip(),
            engine::AnimationClip::load("Menu Block/CastleBlockII/Idle"));
  EXPECT_TRUE(survivalBrick->isCreating);
  EXPECT_TRUE(survivalBrick->effect->activeSelf());
  // Checked only a frame or so after the brick appears, while the fade is still in its first half.
  EXPECT_LT(brick->getComponent<engine::SpriteRenderer>()->color.a, 0.5f);
  ASSERT_TRUE(runUntil([&] { return !survivalBrick->isCreating; }, 90)) << "a second of fading in";
  EXPECT_FALSE(survivalBrick->effect->activeSelf());
  // Compared exactly: the fade has to finish on full opacity, not merely come close to it.
  EXPECT_EQ(brick->getComponent<engine::SpriteRenderer>()->color.a, 1.0f);
}

TEST_F(SurvivalSceneTest, ABoardWithNoRoomKeepsTheThresholdAndPlacesTheBrickOnceACellIsFree) {
  startGame();
  // Pausing stops the characters but must not stop brick placement, as the last part of this test
  // waits for a brick in this same state.
  GameStateStream::setState(GameState::PAUSE);  // nobody moves: the free cell stays free
  SurvivalTileMap* map = arena();
  engine::Tilemap* ground = map->ground.get();
  ASSERT_NE(ground, nullptr);
  engine::Vec3i keep{};
  std::shared_ptr<engine::Tile> kept;
  // Picks the first cell that the arena itself accepts for a brick and remembers its tile; once
  // `kept` is set, later cells are passed over. The tile is needed to restore that cell after the
  // ground is cleared.
  for (const engine::Vec3i& cell : ground->cells())
    if (!kept && map->isFreeForBrick(cell)) {
      keep = cell;
      kept = ground->getTile(cell);
    }
  ASSERT_NE(kept, nullptr);
  for (const engine::Vec3i& cell : ground->cells()) ground->removeTile(cell);

  // 150 lies between the first threshold, 100, and the second, 200, so exactly one brick is due.
  panel()->setScore(150);
  for (int i = 0; i < 30; ++i) frame();  // each frame tries a bounded number of cells and returns
  EXPECT_TRUE(bricks(scene()).empty());
  EXPECT_EQ(panel()->pointsToCreateBrick, 100) << "the threshold stays pending";

  ground->setTile(keep, kept);
  // The wait is long because each frame tries only some cells, and just one cell of the board can
  // now succeed.
  ASSERT_TRUE(runUntil([&] { return !bricks(scene()).empty(); }, 600));
  EXPECT_EQ(map->walls->worldToCell(bricks(scene()).front()->transform().position()), keep);
  // The threshold moves on only when the brick is really placed: 100 becomes 200 here, not during
  // the thirty frames without room.
  EXPECT_EQ(panel()->pointsToCreateBrick, 200);
}

TEST_F(SurvivalSceneTest, AnyBlastTouchingABrickBreaksItAndItsPowerUpAppearsAtOnce) {
  startGame();
  panel()->setScore(100);
  ASSERT_TRUE(runUntil([&] { return !bricks(scene()).empty(); }, 5));
  engine::GameObject* brick = bricks(scene()).front();
  // Copied now because the brick is gone by the time its position is compared with the power-up's.
  const engine::Vec2 at = brick->transform().position();
  EXPECT_EQ(GameMap::active().map(GameMap::WorldToMapPosition(at).x, GameMap::WorldToMapPosition(at).y),
            u'B');

  // A blast in the diagonal cell alone (a bomb without arms) shares neither row nor column
  // with the brick and touches it only at a corner. A campaign block would stand; the
  // survival brick breaks.
  engine::GameObject* bombTemplate = engine::Resources::load(std::string(kBombTemplate));
  ASSERT_NE(bombTemplate, nullptr);
  auto* bomb = scene().instantiate(*bombTemplate, at + engine::Vec2{1.0f, 1.0f}).getComponent<Bomb>();
  bomb->explosionRange = 0;
  // Gives the new bomb a frame to start, with its range already set to 0, before it is made to
  // explode.
  frame();
  bomb->BombExplosion();
  // The raw pointer must not be used once the brick is destroyed; the reference can still be asked
  // whether the object lives.
  engine::ObjectRef ref(brick);
  ASSERT_TRUE(runUntil([&] { return !ref.alive(); }, 4)) << "removed as its breaking starts";
  bool powerUp = false;
  // Positions are compared exactly: the power-up has to stand on the brick's own spot, not just
  // near it.
  for (engine::GameObject* o : scene().findGameObjectsWithTag("Boost"))
    if (o->transform().position() == at) powerUp = true;
  EXPECT_TRUE(powerUp);
  EXPECT_EQ(GameMap::active().map(GameMap::WorldToMapPosition(at).x, GameMap::WorldToMapPosition(at).y),
            u'.');
}

TEST_F(SurvivalSceneTest, BestScoreAndPlaceOutliveTheGameAndTheNextGameStartsAfresh) {
  startGame();
  for (int i = 0; i < 5; ++i) SurvivalTileMap::createEnemies(hero()->transform().position());
  ASSERT_EQ(SurvivalTileMap::game().hardestEnemy, 2);
  // 1500 points reach place 93, whose threshold is 1300; 1200 fall back to place 94. The panel
  // follows the current score while the record keeps the better values.
  panel()->setScore(1500);
  panel()->setScore(1200);  // a worse place is shown, not stored
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Place/Text"), "94");

  // Three hits: two leave the hero flashing, the third ends the game.
  hero()->DestroyGameObject();
  EXPECT_EQ(hero()->life, 2);
  EXPECT_TRUE(hero()->isInviolable);
  // These two hits follow with no frame between them, while the hero is still flashing, and both
  // must count: life goes from 2 to 1 to 0.
  hero()->DestroyGameObject();
  hero()->DestroyGameObject();
  // `loaded` lists the scenes in order of loading: the survival scene first, then the menu. Two
  // entries therefore mean that the game's end has run its course.
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }, 900));
  EXPECT_EQ(loaded.back(), "MenuGame");
  EXPECT_EQ(count("survival_over"), 1);
  PlayerData stored = Save::getSave(kRecord);
  EXPECT_EQ(stored.bestPoints, 1500) << "the game's end keeps the best score";
  EXPECT_EQ(stored.points, 93) << "and the best place";
  EXPECT_EQ(stored.life, 3);

  ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
  frame();
  engine::GameObject* controller = scene().find("Survival Controller");
  EXPECT_EQ(text(controller, "Text/Best Score"), "1500");
  EXPECT_EQ(text(controller, "Text/Position"), "93");
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  EXPECT_EQ(SurvivalTileMap::game().hardestEnemy, 1) << "one kind again";
  EXPECT_EQ(hero()->life, 3);
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Score/Text"), "0");
  EXPECT_EQ(text(scene().findWithTag("Statistic"), "Bar/Best Score/Text"), "1500");
  // Four calls must leave a single kind and the fifth must add the second, as in a first game; the
  // unlock from the previous game may not carry over.
  for (int i = 0; i < 4; ++i) SurvivalTileMap::createEnemies(hero()->transform().position());
  EXPECT_EQ(SurvivalTileMap::game().hardestEnemy, 1);
  SurvivalTileMap::createEnemies(hero()->transform().position());
  EXPECT_EQ(SurvivalTileMap::game().hardestEnemy, 2) << "the next kind joins at this game's fifth kill";

  // A weaker game than the best: 400 points and place 94 must replace neither 1500 nor 93, even
  // though this is a new game with its own score.
  panel()->setScore(400);
  stored = Save::getSave(kRecord);
  EXPECT_EQ(stored.bestPoints, 1500);
  EXPECT_EQ(stored.points, 93);
}

TEST_F(SurvivalSceneTest, TheBackKeyPausesAndThePausePanelContinuesOrLeavesWithoutTheOutro) {
  startGame();
  auto* controller = scene().findObjectOfType<SurvivalController>();
  ASSERT_NE(controller, nullptr);
  // The wait for the advertisement is bounded by real time, not by a number of frames, so a slow
  // machine gets its full thirty seconds and a load that never finishes fails the assertion below
  // instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(*controller->interstitial)->isLoaded() && std::chrono::steady_clock::now() < deadline) frame();
  ASSERT_TRUE((*controller->interstitial)->isLoaded());
  engine::GameObject* pause = controller->pausePanel.get();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->activeSelf());
  // Down in one frame and up in the next, so that a second press of the same key counts as a new
  // press and not as a key still held.
  auto press = [this](engine::Key key) {
    frame([key] { engine::Input::injectKey(key, true); });
    frame([key] { engine::Input::injectKey(key, false); });
  };

  press(engine::Key::Escape);
  EXPECT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  EXPECT_TRUE(pause->activeSelf()) << "Escape pauses: it no longer ends the run";
  EXPECT_NE(pause->findDescendant("Keys"), nullptr) << "with the keys";
  EXPECT_EQ(loaded.back(), kSurvivalSceneName);
  press(engine::Key::Escape);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << "Escape again continues";
  EXPECT_FALSE(pause->activeSelf());

  press(engine::Key::Escape);
  press(engine::Key::Down);
  // Enter is sent by hand because `press` would run a second frame for the release. The
  // advertisement lasts only 0.05 s in this fixture, about three frames, and has to be seen right
  // after the frame that starts it.
  engine::Input::beginFrame();
  engine::Input::injectKey(engine::Key::Enter, true);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_TRUE(engine::ads::Advertising::isShowing()) << "Leave: the loaded advertisement first";
  engine::ads::Advertising::skipShowing();
  EXPECT_EQ(loaded.back(), "MenuGame") << "at the end of the same frame";
  // Leaving from the pause panel is not a game over, so the event sent when the hero's lives run
  // out must be absent.
  EXPECT_EQ(count("survival_over"), 0);
}

TEST_F(SurvivalSceneTest, AToastCoversNoneOfTheBarsCounters) {
  startGame();
  engine::GameObject* column = scene().find("Side PopUp Panel");
  engine::GameObject* bar = scene().findWithTag("Statistic")->findChild("Bar");
  // Checked together before use, since both are dereferenced below.
  ASSERT_TRUE(column && bar);
  EXPECT_EQ(test_support::piecesCovered(test_support::firstToastOf(*column), *bar),
            std::vector<std::string>{});
}

TEST_F(SurvivalSceneTest, AKeyDuringTheCurtainStartsPlayAtOnce) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow(kSurvivalSceneName));
  for (int i = 0; i < 10; ++i) frame();
  // Makes sure the intro is still running after ten frames; otherwise the key would have nothing
  // to skip and the test would prove nothing.
  ASSERT_EQ(GameStateStream::currentState(), GameState::INTRO);
  engine::Input::beginFrame();
  engine::Input::injectKey(engine::Key::Space, true);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  engine::Input::injectKey(engine::Key::Space, false);
  // The limit of 3, against the 600 allowed for an intro that plays out, is what shows that the
  // key cut it short.
  EXPECT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 3));
  EXPECT_FALSE(scene().find("Survival Controller")->findChild("Text")->activeSelf());
  EXPECT_EQ(loaded.back(), kSurvivalSceneName) << "the key only skips; it does not leave";
}

TEST_F(SurvivalSceneTest, TheMenusSurvivalRowStartsTheMode) {
  // The menu component sits on a local object outside the loaded scene, so it outlives the scene
  // change that SetSurvival asks for, and the action is tested without building the menu.
  engine::GameObject holder("menu");
  MainMenu& menu = holder.addComponent<MainMenu>();
  menu.SetSurvival();
  frame();
  EXPECT_EQ(Session::get().saveSlot, "survival");
  EXPECT_EQ(scene().name(), kSurvivalSceneName);
}

}  // namespace
}  // namespace game::survivaltest
