// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign flow on a real level scene: deaths, the last life and its rewarded extra
// life, level changes through the outro, and the pause.
#include <iostream>
#include <sstream>

#include "engine/ads/Advertising.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiImage.h"
#include "game/enemies/Enemy.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/ShopController.h"
#include "game/menus/ShopPanel.h"
#include "game/modes/CampaignTestLevel.h"
#include "game/modes/ending/CampaignEnding.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/ControlShowingButton.h"
#include "game/player/HeroKeys.h"
#include "game/streams/NetworkStateStream.h"
#include "game/world/ActiveTileMap.h"
#include "game/world/BoostScript.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/WorldTemplates.h"
#include "support/HudCover.h"

namespace game::modestest {
namespace {

using CampaignFlowTest = CampaignLevelTest;

std::string label(engine::GameObject* root, const std::string& path) {
  engine::GameObject* o = root ? root->find(path) : nullptr;
  auto* l = o ? o->getComponent<engine::Label>() : nullptr;
  return l ? l->text : "<none>";
}

TEST_F(CampaignFlowTest, TheFirstCardAfterTheMenuAndThePausePanelShowTheKeys) {
  Session::get().showKeysOnCard = true;  // as the menu leaves it
  startLevel("Stage 1-1");
  engine::GameObject* controller = scene().find("Scene Controller");
  ASSERT_NE(controller, nullptr);
  engine::GameObject* keys = controller->find("Text/Keys");
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->activeSelf()) << "before the first bomb";
  EXPECT_NE(label(controller, "Text/Keys").find("Bomb: Space"), std::string::npos);
  EXPECT_NE(controller->find("Pause/Frame/Box/Keys"), nullptr);
  // The next card of the same run (the level again after a death) goes without them.
  hero()->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
  // The reloaded level has no hero at first, and one that has not started yet has not taken its
  // values from the record, so both are waited for.
  ASSERT_TRUE(runUntil([&] { return hero() != nullptr && hero()->hasStarted(); }, 10));
  controller = scene().find("Scene Controller");
  ASSERT_NE(controller, nullptr);
  // The session's wish was used up by the first card.
  EXPECT_FALSE(controller->find("Text/Keys")->activeSelf());
}

TEST_F(CampaignFlowTest, AToastCoversNoneOfTheBarsCounters) {
  startLevel("Stage 1-1");
  engine::GameObject* column = scene().find("Side PopUp Panel");
  engine::GameObject* bar = scene().findWithTag("Statistic")->findChild("Bar");
  ASSERT_TRUE(column && bar);
  // The helper returns the names of the pieces a toast would cover, so a failure lists them; an
  // empty list is the pass.
  EXPECT_EQ(test_support::piecesCovered(test_support::firstToastOf(*column), *bar),
            std::vector<std::string>{})
      << "the \"Saved\" toast and the level's password go there";
}

TEST(HeroKeys, TheKeysAndWithAPadItsButtons) {
  const std::string keys = heroKeysText(false);
  for (const char* key : {"arrow keys", "W A S D", "Bomb: Space", "Fire: Z", "Pause: Esc"})
    EXPECT_NE(keys.find(key), std::string::npos) << key;
  EXPECT_EQ(keys.find("Pad"), std::string::npos);
  // The text without a pad has to fit one line, which is why a line break counts as a failure.
  EXPECT_EQ(keys.find('\n'), std::string::npos) << "one line on the card";
  const std::string both = heroKeysText(true, true);
  EXPECT_NE(both.find("A: bomb"), std::string::npos);
  EXPECT_NE(both.find("Start: pause"), std::string::npos);
}

TEST_F(CampaignFlowTest, DeathWithLivesLeftReloadsTheLevelWithOneLifeFewer) {
  startLevel("Stage 1-1");
  ASSERT_NE(hero(), nullptr);
  EXPECT_EQ(hero()->life, 3);
  hero()->DestroyGameObject();

  // The list of loaded scenes already holds the level from startLevel, so a second entry means the
  // reload has happened.
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
  EXPECT_EQ(loaded.back(), "Stage 1-1");
  // The life is taken from the stored record, not just from the hero, since the hero of the
  // reloaded level is built from that record: 3 becomes 2 in both.
  EXPECT_EQ(Save::getSave("single/player1").life, 2);
  ASSERT_TRUE(runUntil([&] { return hero() != nullptr && hero()->hasStarted(); }, 10));
  EXPECT_EQ(hero()->life, 2);
  EXPECT_EQ(label(scene().findWithTag("Statistic"), "Bar/Live/Text"), "2");
  EXPECT_FALSE(controller()->isNoLife);
}

TEST_F(CampaignFlowTest, LastLifeOffersTheExtraLifeAndTheWatchedAdRestartsTheLevelWithOneLife) {
  PlayerData record = Save::getSave("single/player1");
  // Stored before the level starts, because the hero reads its lives then.
  record.life = 1;
  record.points = 1200;
  Save::setSave("single/player1", record);
  startLevel("Stage 1-1");
  hero()->DestroyGameObject();

  engine::GameObject* panel = controller()->extraLifeAD.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }));
  EXPECT_EQ(loaded.size(), 1u) << "the level waits behind the offer";
  EXPECT_TRUE(controller()->isNoLife);
  // At the last death the run moves out of the store into tempData, and the stored record falls
  // back to its defaults. Leaving the panel would therefore start over with 3 lives, while the
  // reward can still bring back the 1200 points.
  ASSERT_TRUE(controller()->tempData.has_value());
  EXPECT_EQ(controller()->tempData->life, 1);
  EXPECT_EQ(Save::getSave("single/player1").life, 3) << "the stored record went back to the defaults";

  // The advertisement loads in real time, so these waits use the real-time variant instead of
  // simulated frames alone.
  ASSERT_TRUE(runUntilRealtime([&] { return controller()->loadingRewardAds == AdLoadingState::LOAD; }));
  EXPECT_EQ(label(panel, "Frame/Box/error"), SceneController::kAdReadyText);
  controller()->watchAD();
  ASSERT_TRUE(runUntilRealtime([&] { return loaded.size() == 2; }));
  EXPECT_EQ(loaded.back(), "Stage 1-1");
  const PlayerData after = Save::getSave("single/player1");
  // One life rather than the default three: the reward restores the kept run, it does not start a
  // new one.
  EXPECT_EQ(after.life, 1);
  EXPECT_EQ(after.points, 1200);
  ASSERT_TRUE(runUntil([&] { return hero() != nullptr && hero()->hasStarted(); }, 10));
  EXPECT_EQ(hero()->life, 1);
}

TEST_F(CampaignFlowTest, ExtraLifePanelTellsWhyItCannotPlayYet) {
  PlayerData record = Save::getSave("single/player1");
  record.life = 1;
  Save::setSave("single/player1", record);
  startLevel("Stage 1-1");
  hero()->DestroyGameObject();
  engine::GameObject* panel = controller()->extraLifeAD.get();
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }));
  ASSERT_TRUE(runUntilRealtime([&] { return controller()->loadingRewardAds == AdLoadingState::LOAD; }));

  // Skipped before the end: no reward, a new advertisement, and the level stays.
  controller()->watchAD();
  ASSERT_TRUE(engine::ads::Advertising::isShowing());
  // Ending the advertisement early is the path without a reward: the text changes, no scene loads
  // and the hero stays without a life.
  engine::ads::Advertising::skipShowing();
  ASSERT_TRUE(
      runUntil([&] { return label(panel, "Frame/Box/error") == SceneController::kWatchAllText; }, 60));
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(controller()->isNoLife);

  // Still loading: the label says so.
  controller()->loadingRewardAds = AdLoadingState::LOADING;
  controller()->watchAD();
  EXPECT_EQ(label(panel, "Frame/Box/error"), SceneController::kAdLoadingText);
  controller()->loadingRewardAds = AdLoadingState::FAIL;
  controller()->watchAD();
  EXPECT_EQ(label(panel, "Frame/Box/error"), SceneController::kNoConnectionText);
}

// One row of the table below: the level left by the portal, the mode it is played in, and the
// scene that has to load next.
struct PassCase {
  const char* level;
  GameModeState mode;
  const char* next;
};

class LevelPassTest : public CampaignLevelTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(LevelPassTest, ThePortalLeadsThroughTheOutroToTheNextLevelTheGameCanBuild) {
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  Session::setMode(GetParam().mode);
  startLevel(GetParam().level);
  // The state tells the controller how to read the heroes' disappearance. With PASS_PORTAL set it
  // runs the outro to the next level; without it the same disappearance counts as a death and
  // reloads the level.
  GameStateStream::setPlayerState(PlayerState::PASS_PORTAL);
  for (auto* each : scene().findGameObjectsWithTag("Player")) scene().destroy(*each);

  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
  EXPECT_EQ(loaded.back(), GetParam().next);
  // Reset on the way, or the next level would take the first death for another passage.
  EXPECT_EQ(GameStateStream::playerState(), PlayerState::LIFE);
}

// Built here: "Stage 1-1", "Stage 1-2" and "Stage 8-8".
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPassTest,
    ::testing::Values(PassCase{"Stage 1-1", GameModeState::SINGLEPLAYER, "Stage 1-2"},
                      PassCase{"Stage 1-2", GameModeState::SINGLEPLAYER, "Stage 1-1"},  // 1-3 is not built
                      PassCase{"Stage 8-8", GameModeState::SINGLEPLAYER, "Ending"},     // then the menu
                      PassCase{"Stage 1-1", GameModeState::SERVER_MULTIPLAYER, "Stage 1-2"},
                      PassCase{"Stage 8-8", GameModeState::SERVER_MULTIPLAYER, "Ending"},
                      PassCase{"Stage 8-8", GameModeState::CLIENT_MULTIPLAYER, "Ending"}));

TEST_F(CampaignFlowTest, TheSecondsPlayedInALevelGoToTheRecordWhenTheLevelEnds) {
  startLevel("Stage 1-1");
  // Three seconds of play at 60 frames a second, still held back from the record.
  frames(3 * 60);
  EXPECT_EQ(Save::getSave("single/player1").secondsPlayed, 0) << "counted when the level ends";
  hero()->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
  const std::int32_t afterOne = Save::getSave("single/player1").secondsPlayed;
  EXPECT_GE(afterOne, 3);
  EXPECT_LE(afterOne, 6) << "the curtains are no play";
  // The reloaded level opens behind its curtain, which does not count, so play has to be reached
  // before the next two seconds are run.
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  frames(2 * 60);
  hero()->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 3; }));
  // The second run is added to the first and does not replace it.
  EXPECT_GE(Save::getSave("single/player1").secondsPlayed, afterOne + 2);
}

// The last portal: the records start over (the best score kept), the ending shows the final
// score and the time played, rolls the stages and their bosses and leads to the menu; or a
// key skips to the menu at once.
TEST_F(CampaignFlowTest, ThePortalOfTheLastLevelLeadsThroughTheEndingToTheMenu) {
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    // Both rounds share one fixture, so the lists and the session's result are emptied. Otherwise
    // the waits for two loaded scenes and the event counts would already be met by the first
    // round.
    loaded.clear();
    events.clear();
    Session::get().campaignEnd = {};
    PlayerData record = Save::getSave("single/player1");
    // Above the old best of 3000. With the slime's 100 points the run ends on 4300, which becomes
    // both the final and the best score.
    record.points = 4200;
    record.bestPoints = 3000;
    // 7265 seconds, or 2:01:05. The last level adds a few more, so the ending is checked for the
    // start "2:01:0" only, which leaves room up to 2:01:09.
    record.secondsPlayed = 3600 * 2 + 65;
    record.playedLevel = "Stage 8-8";
    Save::setSave("single/player1", record);
    // The running score is also kept in the session, so it is set to match the record.
    Session::get().points = 4200;
    Session::get().bestPoints = 4200;
    startLevel("Stage 8-8");
    frames(120);  // two seconds of play in the last level
    // The portal does not open while enemies live, and they leave the scene some frames after
    // being told to.
    for (auto* enemy : scene().findObjectsOfType<Enemy>()) enemy->DestroyGameObject();
    ASSERT_TRUE(runUntil([&] { return scene().findGameObjectsWithTag("Enemy").empty(); }, 600));
    engine::GameObject* hiding = nullptr;
    // The portal lies in a block as its hidden content; the tag "Finish" tells that block from
    // those hiding a power-up.
    for (auto* block : scene().findObjectsOfType<DestructibleBlock>())
      if (block->boost && block->boost->tag == "Finish") hiding = &block->gameObject();
    ASSERT_NE(hiding, nullptr);
    // The content comes out before its block is destroyed, and the frame after that lets the new
    // portal appear in the scene.
    ASSERT_TRUE(DestructibleBlock::releaseContent(*hiding));
    scene().destroy(*hiding);
    frame();
    engine::GameObject* portal = scene().findWithTag("Finish");
    ASSERT_NE(portal, nullptr);
    ASSERT_TRUE(runUntil([&] { return count("portal_opened") > 0; }, 120));
    // The hero is put straight onto the portal, lifted by the foot offset so that its feet stand
    // there.
    hero()->transform().setPosition(portal->transform().position() + engine::Vec2{0.0f, Player::kFootOffset});
    ASSERT_TRUE(runUntil([&] { return count("portal_entered") > 0; }, 60));
    // Read as soon as the portal is entered: the record is already reset before the ending loads,
    // so quitting during the ending loses nothing.
    const PlayerData after = Save::getSave("single/player1");
    EXPECT_EQ(after.playedLevel, "Stage 1-1") << "Continue starts the campaign again";
    EXPECT_EQ(after.points, 0);
    EXPECT_EQ(after.bestPoints, 4300) << "the best score is kept (the slime's 100 points too)";
    EXPECT_EQ(after.secondsPlayed, 0);
    ASSERT_EQ(count("campaign_finished"), 1);

    ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
    EXPECT_EQ(loaded.back(), "Ending");
    frame();
    auto* ending = scene().findObjectOfType<CampaignEnding>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->score->text, "Final score 4300     Best 4300");
    // The stored two hours and a minute and five seconds, and the seconds of the last level.
    EXPECT_EQ(ending->time->text.rfind("Time played 2:01:0", 0), 0u) << ending->time->text;
    if (skip) {
      // The ending runs for half a second before the key, so the skip is tested in its middle.
      frames(30);
      frame([] { engine::Input::injectKey(engine::Key::Space, true); });
      ASSERT_TRUE(runUntil([&] { return loaded.size() == 3; }, 10));
      EXPECT_EQ(count("ending_skipped"), 1);
    } else {
      // Up to a minute of simulated time for the whole roll of stages and bosses.
      ASSERT_TRUE(runUntil([&] { return loaded.size() == 3; }, 60 * 60));
      EXPECT_EQ(count("ending_finished"), 1);
      EXPECT_GT(count("ending_shown"), 0);
    }
    EXPECT_EQ(loaded.back(), "MenuGame");
    // The record was cleared at the portal, and passing through the ending scene must not put its
    // seconds back.
    EXPECT_EQ(Save::getSave("single/player1").secondsPlayed, 0) << "nothing added after the ending";
  }
}

TEST_F(CampaignFlowTest, ClearingTheLevelAndEnteringThePortalStoresProgressAndLoadsTheNextLevel) {
  startLevel("Stage 1-1");
  // Without this frame the enemy list would be empty and the rest of the test would prove nothing.
  frame();  // the enemies appear at the first GAMEPLAY and start in the next frame
  ASSERT_FALSE(scene().findObjectsOfType<Enemy>().empty());
  for (auto* enemy : scene().findObjectsOfType<Enemy>()) enemy->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return scene().findGameObjectsWithTag("Enemy").empty(); }, 600));

  // Break the block that hides the portal.
  engine::GameObject* hiding = nullptr;
  for (auto* block : scene().findObjectsOfType<DestructibleBlock>())
    if (block->boost && block->boost->tag == "Finish") hiding = &block->gameObject();
  ASSERT_NE(hiding, nullptr);
  // Releasing the content is what brings the portal into the scene; the block itself is removed
  // separately.
  ASSERT_TRUE(DestructibleBlock::releaseContent(*hiding));
  scene().destroy(*hiding);
  frame();
  engine::GameObject* portal = scene().findWithTag("Finish");
  ASSERT_NE(portal, nullptr);
  ASSERT_TRUE(runUntil([&] { return count("portal_opened") > 0; }, 120));

  hero()->transform().setPosition(portal->transform().position() + engine::Vec2{0.0f, Player::kFootOffset});
  ASSERT_TRUE(runUntil([&] { return loaded.size() == 2; }));
  EXPECT_EQ(loaded.back(), "Stage 1-2");
  EXPECT_EQ(count("portal_entered"), 1);
  // Passing a level is worth one coin, given once although the hero stays on the portal until the
  // scene changes.
  EXPECT_EQ(count("coins_awarded"), 1);
  EXPECT_EQ(Save::getShopSave().coins, 1);
  EXPECT_EQ(Save::getSave("single/player1").playedLevel, "Stage 1-2");
  EXPECT_EQ(Save::getSave("single/player1").points, 100) << "the slime's points went with the record";
  // The score in the bar belongs to the new scene, so a started hero is waited for before it is
  // read.
  ASSERT_TRUE(runUntil([&] { return hero() != nullptr && hero()->hasStarted(); }, 10));
  EXPECT_EQ(label(scene().findWithTag("Statistic"), "Bar/Score/Text"), "100");
}

// Once any NEW_LEVEL_DATA from the joining device, even "#../../etc/passwd#", made the host
// pass the portal and store the next level.
TEST_F(CampaignFlowTest, TheGuestsWordTakesTheHostOnlyThroughTheOpenPortalToTheNextLevel) {
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  // The slot decides which records are used, here "multi1/player1" for the host.
  Session::get().saveSlot = "multi1";
  startLevel("Stage 1-1");
  // The small map starts one hero; the guest's comes from the same template.
  auto* builder = scene().findObjectOfType<ActiveTileMap>();
  ASSERT_TRUE(builder && builder->player.get());
  engine::GameObject& second =
      scene().instantiate(*builder->player.get(), hero()->transform().position(), 0.0f);
  // The number and the walls are set by hand, and before the next frame, because the component
  // starts in that frame and finds out then whether it is the main player.
  second.getComponent<Player>()->playerNumber = 2;
  second.getComponent<Player>()->walls = builder->tileMap.get();
  frame();
  Player* guest = second.getComponent<Player>();
  ASSERT_FALSE(guest->isTheMainPlayer);
  // Sends the words in one after another, as if they came from the other device, and gives the
  // controller ten frames to react. The level, the player state and the stored progress must all
  // be as before.
  const auto ignored = [&](const std::vector<std::string>& words) {
    for (const std::string& word : words) NetworkStateStream::setNewLevelData(word);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_NE(GameStateStream::playerState(), PlayerState::PASS_PORTAL);
    EXPECT_EQ(Save::getSave("multi1/player1").playedLevel, "Stage 1-1");
  };
  // Enemies alive, the portal still hidden.
  ignored({"new level", "Stage 1-2", "../../etc/passwd", "Stage 8-8"});

  for (auto* enemy : scene().findObjectsOfType<Enemy>()) enemy->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return scene().findGameObjectsWithTag("Enemy").empty(); }, 600));
  for (auto* block : scene().findObjectsOfType<DestructibleBlock>())
    if (block->boost && block->boost->tag == "Finish") {
      ASSERT_TRUE(DestructibleBlock::releaseContent(block->gameObject()));
      scene().destroy(block->gameObject());
    }
  frame();
  engine::GameObject* portal = scene().findWithTag("Finish");
  ASSERT_NE(portal, nullptr);
  ASSERT_TRUE(runUntil([&] { return count("portal_opened") > 0; }, 120));
  // Open, but the guest's hero is elsewhere.
  ignored({"new level", "Stage 1-2"});

  guest->transform().setPosition(portal->transform().position() + engine::Vec2{0.0f, Portal::kHeroLift});
  // The controller is asked directly from here on. Sent through the stream, an accepted word would
  // change the level and end the test before the refusals could be tried.
  EXPECT_TRUE(controller()->guestMayPassThePortal("new level"));
  EXPECT_TRUE(controller()->guestMayPassThePortal("Stage 1-2")) << "the level that follows";
  EXPECT_FALSE(controller()->guestMayPassThePortal("Stage 8-8")) << "not the level that follows";
  // With the guest in place and the portal open, the word itself decides: the general request and
  // the name of the following level pass, any other text does not.
  EXPECT_FALSE(controller()->guestMayPassThePortal("../../etc/passwd"));
  EXPECT_GT(count("peer_level_refused"), 0);
}

TEST_F(CampaignFlowTest, FollowingTheHostThroughThePortalStoresOnlyALevelThatCanBePlayed) {
  // Built here: "Stage 1-1", "Stage 1-2" and "Stage 8-8".
  const std::pair<const char*, const char*> cases[] = {
      {"Stage 1-1", "Stage 1-2"},
      {"Stage 1-2", "Stage 1-1"},  // "Stage 1-3" is not built
      {"Stage 8-8", "Stage 1-1"},  // after the last level comes no other scene of the build
  };
  for (const auto& [level, next] : cases) {
    SCOPED_TRACE(level);
    startLevel(level);
    // Called directly, as the device that follows the host does not enter a portal itself. A level
    // that cannot be built must not be stored, or Continue would lead nowhere; Stage 1-2 therefore
    // falls back to Stage 1-1.
    controller()->SaveThePlayersData();
    EXPECT_EQ(Save::getSave("single/player1").playedLevel, next);
  }
}

TEST_F(CampaignFlowTest, FollowingTheHostStoresTheRecordsOfTheHeroesTheSaveModeHas) {
  struct Case {
    GameModeState mode;
    const char* saveMode;
    std::int32_t heroes;
  };
  // One device, one hero: no record of a second hero that would read back as damaged.
  const Case cases[] = {{GameModeState::SINGLEPLAYER, "single", 1},
                        {GameModeState::SERVER_MULTIPLAYER, "multi2", 2}};
  // A reference to the function, not to its result, so each store() fetches the instance again
  // after the data directory has been changed.
  const auto& store = engine::store::Preferences::instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saveMode);
    // A new directory for each mode, so a key left by the round before cannot answer for this one.
    useFreshDataDir("detonaut-follow");
    Session::setMode(c.mode);
    Session::get().saveSlot = c.saveMode;
    startLevel("Stage 1-1");
    const std::int32_t coins = Save::getShopSave().coins;

    std::ostringstream said;
    // Complaints about damaged records go to the error stream, so it is caught while the records
    // are written and read back. It must be given its own buffer again before said goes out of
    // scope, and no ASSERT may come between that could leave the loop early.
    std::streambuf* was = std::cerr.rdbuf(said.rdbuf());
    controller()->SaveThePlayersData();
    std::vector<PlayerData> records;
    for (std::int32_t n = 1; n <= 2; ++n) {
      const std::string key = SaveKeys::playerKey(c.saveMode, n);
      // For one hero the first key must exist and the second must not; for two heroes both must.
      EXPECT_EQ(store().hasKey(key), n <= c.heroes) << key;
      if (n <= c.heroes) records.push_back(Save::getSave(key));
    }
    std::cerr.rdbuf(was);

    for (const PlayerData& record : records) {
      EXPECT_EQ(record.playedLevel, "Stage 1-2");
      EXPECT_EQ(record.life, 3);
      EXPECT_GT(record.numberOfBombs, 0) << "bombs play can use";
    }
    // Both keys are checked even for one hero, since a damaged record would leave a copy under
    // this suffix.
    for (std::int32_t n = 1; n <= 2; ++n)
      EXPECT_FALSE(store().hasKey(SaveKeys::playerKey(c.saveMode, n) + ".unreadable"));
    EXPECT_EQ(said.str(), "") << "no record read back as damaged";
    EXPECT_EQ(Save::getShopSave().coins, coins) << "the coins are the portal's to give";
  }
}

TEST_F(CampaignFlowTest, EscapePausesOnlyDuringGameplayAndContinueResumes) {
  // Loaded without startLevel, which would run on into play; the first Escape has to meet the
  // intro.
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  frame();
  engine::Input::injectKey(engine::Key::Escape, true);
  frame();
  engine::Input::injectKey(engine::Key::Escape, false);
  EXPECT_EQ(GameStateStream::currentState(), GameState::INTRO);
  EXPECT_FALSE(controller()->pauseGamePanel->activeSelf());

  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  // The frame is driven by hand so that the key counts as newly pressed in exactly this one.
  engine::Input::beginFrame();
  engine::Input::injectKey(engine::Key::Escape, true);
  engine::FrameLoop::runFrame(1.0f / 60.0f);
  EXPECT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  engine::GameObject* pause = controller()->pauseGamePanel.get();
  ASSERT_TRUE(pause->activeSelf());
  engine::GameObject* controls = controller()->screenControls.get();
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->activeSelf()) << "the controls hide behind the pause";

  // Continue has to undo the pause completely: the state, the panel and the on-screen controls.
  pause->getComponent<GamePausePopUp>()->Continue();
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
}

TEST_F(CampaignFlowTest, AnUpgradeBoughtInThePauseShopIsTheHerosOnContinue) {
  ShopSave wallet = Save::getShopSave();
  // Exactly the price, so a balance of 0 below shows that the shop was paid once.
  wallet.coins = kBombControlPrice;
  Save::setShopSave(wallet);
  startLevel("Stage 1-1");
  ASSERT_NE(hero(), nullptr);
  ASSERT_FALSE(hero()->isBombControl);

  pressEscape();
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  auto* pause = controller()->pauseGamePanel->getComponent<GamePausePopUp>();
  pause->Shop();
  frame();
  auto* shop = scene().findObjectOfType<ShopController>();
  ASSERT_NE(shop, nullptr) << "the shop opens over the paused level";
  shop->BuyBombControl();
  EXPECT_EQ(Save::getShopSave().coins, 0);
  // The purchase goes to the records first. The hero in the paused level is untouched until
  // Continue carries it over.
  for (const auto& key : ShopController::saves) EXPECT_TRUE(Save::getSave(key).isBombControl) << key;
  EXPECT_FALSE(hero()->isBombControl) << "not before play goes on";

  pause->Continue();
  frame();
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
  EXPECT_TRUE(hero()->isBombControl);
}

TEST_F(CampaignFlowTest, PowerUpsTakenInTheLevelOutlastAPauseAndTheBombSlotsStayMatched) {
  startLevel("Stage 1-1");
  Player* p = hero();
  ASSERT_NE(p, nullptr);
  for (PowerUpKind kind :
       {PowerUpKind::Fire, PowerUpKind::Bomb, PowerUpKind::Speed, PowerUpKind::BlockPass}) {
    // Off the map, so only the pick-up below gives it to the hero.
    auto& o = scene().instantiate(*engine::Resources::load(boostTemplatePath(kind)), {-100.0f, -100.0f});
    frame();
    // The pick-up is applied directly, so neither walking nor a collision in the scene has a part
    // in the result.
    ASSERT_TRUE(o.getComponent<BoostScript>()->AddBoostToPlayer(*p->boxCollider, false));
  }
  ASSERT_EQ(p->explosionRange, 2);
  ASSERT_EQ(p->numberOfBombs, 2);
  // Kept for comparison, as the speed and layer after the pick-ups depend on the hero's own
  // values.
  const float speed = p->speed;
  const std::int32_t layer = p->layer;
  ASSERT_EQ(layerName(layer), "BlockPass");

  pressEscape();
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  auto* pause = controller()->pauseGamePanel->getComponent<GamePausePopUp>();
  pause->Continue();
  frame();

  // Continue looks into the stored record for new purchases, but that record does not yet know
  // what was picked up in this level. Taking it over whole would undo the power-ups.
  EXPECT_EQ(p->explosionRange, 2);
  EXPECT_EQ(p->numberOfBombs, 2);
  // The number of bombs and the list of slots are separate values, and a bomb needs a free slot,
  // so they have to change together.
  EXPECT_EQ(p->myBombs.size(), 2u) << "one slot per bomb the hero may lay";
  EXPECT_EQ(p->speed, speed);
  EXPECT_EQ(p->layer, layer);
  EXPECT_EQ(p->gameObject().layer, layer);
  EXPECT_EQ(p->life, 3);

  // What the shop sells in a later pause joins what the level gave.
  pressEscape();
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  // These write to the records as a purchase would, without opening the shop or paying.
  ShopController::AddBombPassToSaves();
  ShopController::AddLifeToSaves();
  pause->Continue();
  frame();
  // The sold bomb pass joins the block pass found in the level instead of replacing it, and the
  // life goes from 3 to 4.
  EXPECT_EQ(layerName(p->layer), "BombAndBlockPass");
  // The layer is held twice, by the player and by its object, and the two must agree.
  EXPECT_EQ(p->gameObject().layer, p->layer);
  EXPECT_EQ(p->life, 4);
  EXPECT_EQ(p->explosionRange, 2);
  EXPECT_EQ(p->numberOfBombs, 2);
  EXPECT_EQ(p->speed, speed);
}

TEST_F(CampaignFlowTest, LosingFocusPausesAndTheIntroWaitsForContinue) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  engine::FrameLoop::setFocus(true);  // the window opening
  frame();
  EXPECT_EQ(GameStateStream::currentState(), GameState::INTRO);
  // The pause comes from the call itself; no frame is run before the check.
  engine::FrameLoop::setFocus(false);
  EXPECT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  engine::GameObject* pause = controller()->pauseGamePanel.get();
  EXPECT_TRUE(pause->activeSelf());
  // More frames than the intro needs, so an intro that went on running behind the panel would have
  // started play.
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(GameStateStream::currentState(), GameState::PAUSE)
      << "the intro does not start play behind the pause";
  pause->getComponent<GamePausePopUp>()->Continue();
  frame();
  // One frame after Continue the level is in play; the intro does not begin again.
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
}

TEST_F(CampaignFlowTest, GameplayShowsTheLevelPasswordAndTheIntroCardNumbers) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 8-8"));
  frame();
  engine::GameObject* sc = scene().find("Scene Controller");
  // The name "Stage 8-8" is split into two labels on the card, one for the stage and one for the
  // level.
  EXPECT_EQ(label(sc, "Text/Stage/stage"), "8");
  EXPECT_EQ(label(sc, "Text/Stage/level"), "8");
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 600));
  frame();
  engine::GameObject* panel = scene().find("Side PopUp Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->children().empty());
  // The first child of the side panel is the toast with the password. It is looked for after play
  // begins, since the panel is filled then.
  EXPECT_EQ(label(panel->children().front().get(), "Text"), DataStore::getPassword(64));
}

}  // namespace
}  // namespace game::modestest

namespace game::modestest {
namespace {

// Fixture that plays a level through injected keys and pad buttons rather than direct calls. Each
// press takes two frames, one with the key down and one with it released, so that the next press
// of the same key counts as a new one.
class LevelByKeyTest : public CampaignLevelTest {
 protected:
  /// A key pressed in one frame and let go in the next.
  void press(engine::Key key) {
    engine::Input::beginFrame();
    engine::Input::injectKey(key, true);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    engine::Input::beginFrame();
    engine::Input::injectKey(key, false);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  // The same two frames as for a key, for a button of the pad.
  void padButton(engine::PadButton b) {
    engine::Input::beginFrame();
    engine::Input::injectPadButton(static_cast<int>(b), true);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
    engine::Input::beginFrame();
    engine::Input::injectPadButton(static_cast<int>(b), false);
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  // Bombs in the scene, found by tag; a key that both confirms and plants shows up here.
  std::size_t bombs() { return scene().findGameObjectsWithTag("Bomb").size(); }
};

TEST_F(LevelByKeyTest, EscapePausesAndEscapeOrTheChosenContinueGoesOnWithoutABomb) {
  startLevel("Stage 1-1");
  engine::GameObject* pause = controller()->pauseGamePanel.get();
  engine::GameObject* controls = controller()->screenControls.get();
  press(engine::Key::Escape);
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  ASSERT_TRUE(pause->activeSelf()) << "the Escape that pauses does not also continue";
  // The same key now has to close the pause it opened, and it must not open it again within the
  // same press.
  press(engine::Key::Escape);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << "Escape in the pause pop-up continues";
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_TRUE(controls->activeSelf());

  padButton(engine::PadButton::Start);
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE) << "the pad's Start pauses too";
  auto* navigator = pause->getComponent<PanelNavigator>();
  ASSERT_NE(navigator, nullptr);
  ASSERT_NE(navigator->selected(), nullptr);
  // Continue is selected from the start, so a confirm key works without moving first.
  EXPECT_EQ(navigator->selected()->gameObject().name, "Continue");
  // Space both confirms a button and plants a bomb. Play resumes within this press, so it has to
  // be used up by the panel; the three frames after it give a late bomb time to appear.
  press(engine::Key::Space);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
  for (int k = 0; k < 3; ++k) frame();
  EXPECT_EQ(bombs(), 0u) << "the Space that pressed Continue planted no bomb";
  press(engine::Key::Space);
  EXPECT_EQ(bombs(), 1u) << "the next one does";
}

TEST_F(LevelByKeyTest, TheOnScreenControlsStayHiddenAfterThePauseAndATouchOnTheLevelStillShowsThem) {
  startLevel("Stage 1-1");
  auto* layer = controller()->screenControls->getComponent<ControlShowingButton>();
  ASSERT_NE(layer, nullptr);
  // The controls are active but transparent, so their visibility is read from the alpha and not
  // from activeSelf.
  const auto shown = [&] { return layer->bombImage && layer->bombImage->color.a > 0.0f; };
  ASSERT_FALSE(shown()) << "hidden until the level is touched";
  // Pointer input reaches the panels through the event system, which is run between the injection
  // and the frame.
  const auto step = [&](const std::function<void()>& inject) {
    engine::Input::beginFrame();
    inject();
    engine::EventSystem::processFrame(scene());
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  };
  // Paused by key; the mouse goes down on the pause pop-up and stays down while Escape
  // continues, then lets go over the level.
  press(engine::Key::Escape);
  const engine::Vec2 onPanel{640.0f, 200.0f};
  // The pointer goes down here and is not released until after the Escape, so its press outlives
  // the panel it began on.
  step([&] { engine::Input::injectPointer(0, onPanel, engine::PointerAction::Down); });
  press(engine::Key::Escape);
  ASSERT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
  // A second of frames, enough for the controls to fade in if the held press counted as a touch.
  for (int k = 0; k < 60; ++k) step([] {});
  EXPECT_FALSE(shown()) << "a press that began on the pause pop-up is not a touch of the controls";
  step([&] { engine::Input::injectPointer(0, onPanel, engine::PointerAction::Up); });
  for (int k = 0; k < 60; ++k) step([] {});
  EXPECT_FALSE(shown());

  // A finger on the level itself calls them up, as always.
  step([&] { engine::Input::injectPointer(0, {300.0f, 300.0f}, engine::PointerAction::Down); });
  for (int k = 0; k < 60; ++k) step([] {});
  EXPECT_TRUE(shown());
  step([&] { engine::Input::injectPointer(0, {300.0f, 300.0f}, engine::PointerAction::Up); });
}

TEST_F(LevelByKeyTest, ThePauseShopIsReachedAndLeftByKeys) {
  startLevel("Stage 1-1");
  press(engine::Key::Escape);
  // One step down from the preselected Continue, then Enter opens what is selected.
  press(engine::Key::Down);
  press(engine::Key::Enter);
  auto* shop = scene().findObjectOfType<ShopController>();
  ASSERT_NE(shop, nullptr) << "Down, Enter: the shop";
  // The shop gets a frame of its own before the next key, so it is ready to take the Escape.
  frame();
  press(engine::Key::Escape);
  EXPECT_FALSE(shop->gameObject().activeSelf());
  // The shop lies over the pause. If both took the key, one press would end the pause as well.
  EXPECT_EQ(GameStateStream::currentState(), GameState::PAUSE) << "that Escape closed the shop only";
  press(engine::Key::Escape);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
}

TEST_F(LevelByKeyTest, AKeyPressSkipsTheIntroCardAndCurtainWithoutPlantingABomb) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  // Well inside the intro, which takes at least 250 frames when nothing is pressed.
  for (int k = 0; k < 10; ++k) frame();
  ASSERT_EQ(GameStateStream::currentState(), GameState::INTRO);
  press(engine::Key::Space);
  // Three frames at most, so the intro cannot have ended by itself.
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::GAMEPLAY; }, 3))
      << "play starts at once";
  EXPECT_FALSE(controller()->text->activeSelf()) << "the card is gone";
  EXPECT_EQ(controller()->curtain->color.a, 0.0f) << "so is the curtain";
  EXPECT_EQ(count("intro_skipped"), 1);
  frame();
  EXPECT_EQ(bombs(), 0u) << "the key that skipped is no bomb";
}

TEST_F(LevelByKeyTest, WithoutAKeyTheIntroPlaysInFull) {
  ASSERT_TRUE(engine::SceneManager::loadSceneNow("Stage 1-1"));
  int framesToPlay = 0;
  // The limit keeps the loop from running on if play does not begin.
  while (GameStateStream::currentState() != GameState::GAMEPLAY && framesToPlay < 1000) {
    frame();
    ++framesToPlay;
  }
  // 100 + 100 + 50 curtain steps, each at least a frame.
  EXPECT_GE(framesToPlay, 250);
  EXPECT_EQ(count("intro_skipped"), 0);
}

TEST_F(LevelByKeyTest, AKeyPressClosesTheOutroCurtainAtOnce) {
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  startLevel("Stage 1-1");
  // As in the portal test: the state is set first, so the missing hero is taken for a passage and
  // leads into the outro.
  GameStateStream::setPlayerState(PlayerState::PASS_PORTAL);
  scene().destroy(hero()->gameObject());
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 60));
  frame();
  press(engine::Key::Enter);
  // Two scenes are in the list once the next level has loaded; three frames are far too few for
  // the curtain to close by itself.
  EXPECT_TRUE(runUntil([&] { return loaded.size() == 2; }, 3)) << "the next level without the wait";
  EXPECT_EQ(loaded.back(), "Stage 1-2");
}

TEST_F(LevelByKeyTest, TheIntroCardOfABossLevelSaysSo) {
  const auto card = [&](bool boss) {
    EXPECT_TRUE(engine::SceneManager::loadSceneNow(boss ? "Stage 8-8" : "Stage 1-1"));
    // Set after loading and before the first frame, because the card is filled in that frame;
    // later it would still show the usual text.
    if (boss) scene().findObjectOfType<ActiveTileMap>(true)->isBossLevel = true;
    frame();
    engine::GameObject* text = controller()->text.get();
    const bool caption = text->findChild("Boss")->activeSelf();
    const std::string hint = text->findChild("Hint")->getComponent<engine::Label>()->text;
    // The caption and the hint are returned together, so one comparison shows that they change as
    // a pair: no caption with the usual hint, or the caption with the boss hint.
    return std::make_pair(caption, hint);
  };
  EXPECT_EQ(card(false), std::make_pair(false, std::string(SceneController::kIntroHint)));
  EXPECT_EQ(card(true), std::make_pair(true, std::string(SceneController::kBossHint)));
}

}  // namespace
}  // namespace game::modestest
