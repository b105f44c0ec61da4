// SPDX-License-Identifier: GPL-3.0-or-later
// Matches of the real scene "Battle": who starts where, who wins a match, when the game
// ends, and local heroes that each listen to their own seat.
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Label.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/modes/battle/BattleTestLevel.h"
#include "game/modes/battle/SuddenDeath.h"
#include "game/multiplayer/LoopbackPeer.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/ServerStateStream.h"
#include "support/HudCover.h"
#include "support/Recorder.h"

namespace game::battletest {
namespace {

// The arenas' four inner corners, in the frame of the game's maps (21 x 13).
const engine::Vec2 kTopLeft = cellCentre(1, 1);
// Columns and rows count from 0 at the top left, so the inner corner of a 21 x 13 map is (21 - 2,
// 13 - 2).
const engine::Vec2 kBottomRight = cellCentre(19, 11);
const engine::Vec2 kBottomLeft = cellCentre(1, 11);
const engine::Vec2 kTopRight = cellCentre(19, 1);

// A hero's transform differs from its feet by kFootOffset in y, so that is taken off first; a
// bot's position is used as it is. CorrectedPosition then gives the cell's centre, which the tests
// can compare exactly with cellCentre.
engine::Vec2 cellOf(const engine::Transform& t, bool hero) {
  const engine::Vec2 p = t.position() - engine::Vec2{0.0f, hero ? Player::kFootOffset : 0.0f};
  return WayFinder::CorrectedPosition(p);
}

// Places up to `humans` are players, the rest bots. A lone bot is plain "CPU", while several carry
// their place number: with 4 players and 1 human, place 3 is "CPU 3", but with 3 players and 2
// humans it is just "CPU".
TEST(BattlePlaces, EveryScreenNamesAPlaceOneWay) {
  struct Case {
    std::int32_t players, humans, place;
    const char* name;
    const char* caption;
  };
  const Case cases[] = {
      {2, 1, 1, "Player 1", "P1"}, {2, 1, 2, "CPU", "CPU"},     {2, 2, 2, "Player 2", "P2"},
      {4, 1, 3, "CPU 3", "CPU 3"}, {4, 2, 2, "Player 2", "P2"}, {4, 2, 4, "CPU 4", "CPU 4"},
      {3, 2, 3, "CPU", "CPU"},
  };
  for (const Case& c : cases) {
    Session::get().battle.numberOfPlayers = c.players;
    Session::get().battle.humans = c.humans;
    EXPECT_EQ(BattleTileMap::placeName(c.place), c.name) << c.players << " places, " << c.humans << " humans";
    EXPECT_EQ(BattleTileMap::placeCaption(c.place), c.caption);
  }
  // The session outlives this test, so the settings go back to their defaults for the next one.
  Session::get().battle = BattleSettings{};
}

// Places fill the corners in a fixed order: top left, bottom right, bottom left, top right. Two
// players therefore always stand diagonally opposite each other.
TEST_F(BattleSceneTest, PlayersTakeTheirCornersHeroFirstThenBotsWithIdsInPlaceOrder) {
  struct Case {
    std::int32_t players;
    std::vector<engine::Vec2> botCells;
  };
  // The same test starts three battles in a row, each with one more bot corner than the last.
  for (const Case& c : std::vector<Case>{{2, {kBottomRight}},
                                         {3, {kBottomRight, kBottomLeft}},
                                         {4, {kBottomRight, kBottomLeft, kTopRight}}}) {
    SCOPED_TRACE(c.players);
    Session::get().battle.numberOfPlayers = c.players;
    startBattle();
    ASSERT_EQ(heroes().size(), 1u);
    EXPECT_EQ(cellOf(heroes()[0]->transform(), true), kTopLeft);
    const auto b = bots();
    ASSERT_EQ(b.size(), c.botCells.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
      // Place 1 is the hero's, so the first bot has place 2, while bot ids count from 0.
      EXPECT_EQ(b[i]->playerNumber, static_cast<std::int32_t>(i) + 2);
      EXPECT_EQ(b[i]->id, static_cast<std::int32_t>(i));
      EXPECT_EQ(cellOf(b[i]->transform(), false), c.botCells[i]);
    }
  }
}

// Follows one match through all its stages: the last rival falls, the outro begins, the win is
// booked, the score screen appears and the scene loads again.
TEST_F(BattleSceneTest, TheLastPlayerLeftWinsTheMatchAndTheNextMatchFollows) {
  Session::get().battle.numberOfPlayers = 3;
  startBattle();
  auto b = bots();
  ASSERT_EQ(b.size(), 2u);
  b[0]->DestroyGameObject(1);
  // Leaves time for a wrong early end to show before the second bot goes.
  frames(10);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << "a hero and a bot are still in it";
  b[1]->DestroyGameObject(1);
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 300));
  // The tally has five entries whatever the number of players; the wins of place n are at index n
  // - 1.
  EXPECT_EQ(Session::get().battleWins, (std::vector<std::int32_t>{1, 0, 0, 0, 0}));
  ASSERT_EQ(eventsNamed("battle_match_won").size(), 1u);
  EXPECT_EQ(eventsNamed("battle_match_won")[0]["player"], 1);
  // The score screen names each place as the statistics bar does.
  BattleController* controller = scene().findObjectOfType<BattleController>(true);
  ASSERT_NE(controller, nullptr);
  // The background is inactive until the score screen is shown, so the labels are read only after
  // it turns active.
  ASSERT_TRUE(
      runUntil([&] { return controller->background.get() && controller->background->activeSelf(); }, 600));
  // One win takes the singular, any other count the plural.
  EXPECT_EQ(controller->players[0]->text, "Player 1: 1 win");
  EXPECT_EQ(controller->players[1]->text, "CPU 2: 0 wins") << "two bots: each by its place";
  EXPECT_EQ(controller->players[2]->text, "CPU 3: 0 wins");
  EXPECT_FALSE(controller->players[3]->gameObject().activeSelf()) << "three players, three labels";
  EXPECT_EQ(controller->result->text, "Player 1 wins the match");
  // `loaded` gets an entry for each scene load: the first is from startBattle, the second is the
  // next match.
  ASSERT_TRUE(runUntil([this] { return loaded.size() == 2; }, 1200));
  EXPECT_EQ(loaded.back(), "Battle");
  EXPECT_TRUE(waitForPlay()) << "the next match starts";
}

// Entries without a player are switched off: with three players the third is shown, the fourth and
// fifth are not.
TEST_F(BattleSceneTest, TheBarCountsLivesPerPlayerAndShowsABotOut) {
  Session::get().battle.numberOfPlayers = 3;
  startBattle();
  auto* panel = BattleStatistic::of(&scene());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->player3->activeSelf());
  EXPECT_FALSE(panel->player4->activeSelf());
  EXPECT_FALSE(panel->player5->activeSelf());
  EXPECT_EQ(panel->players_life[0]->text, "1");
  EXPECT_EQ(panel->players_life[1]->text, "1");
  bots()[0]->DestroyGameObject(1);
  // No frame runs in between, so the counter has to change within DestroyGameObject itself.
  EXPECT_EQ(panel->players_life[1]->text, "0");
}

// Compares the place of the first toast in the side column with the pieces of the bar. The check
// is against an empty list and not a count, so a failure prints the names of the covered pieces.
TEST_F(BattleSceneTest, AToastCoversNoneOfTheBarsCountersWithFourPlaces) {
  Session::get().battle.numberOfPlayers = 4;
  Session::get().battle.humans = 2;
  startBattle();
  engine::GameObject* column = scene().find("Side PopUp Panel");
  engine::GameObject* bar = scene().findWithTag("Statistic")->findChild("Bar");
  ASSERT_TRUE(column && bar);
  EXPECT_EQ(test_support::piecesCovered(test_support::firstToastOf(*column), *bar),
            std::vector<std::string>{})
      << "player 2's key hint is such a toast";
}

// With two humans among four places, the bar has to show both kinds of name: the keys of places 1
// and 2, and the bots of places 3 and 4.
TEST_F(BattleSceneTest, TheBarNamesWhoPlaysEachPlace) {
  Session::get().battle.numberOfPlayers = 4;
  Session::get().battle.humans = 2;
  startBattle();
  engine::GameObject* bar = scene().findWithTag("Statistic");
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> names;
  for (int place = 1; place <= 4; ++place) {
    engine::GameObject* entry = nullptr;
    // Every entry has a label called "Name", so the parent's name, "player1" to "player4", tells
    // which place it belongs to. Inactive labels are searched too.
    for (auto* o : bar->getComponentsInChildren<engine::Label>(true))
      if (o->gameObject().name == "Name" &&
          o->gameObject().parent()->name == "player" + std::to_string(place))
        entry = &o->gameObject();
    ASSERT_NE(entry, nullptr) << place;
    names.push_back(entry->getComponent<engine::Label>()->text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"P1 Keys", "P2 Keys", "Bot (Normal)", "Bot (Normal)"}));
}

// The binding is saved before startBattle, so the match begins with it. Index 1 in the battle
// bindings is place 2.
TEST_F(BattleSceneTest, APlaceReboundPlaysWithItsNewKeyAndOnlyWithIt) {
  OptionsSave options = Save::getOptionsSave();
  options.bindings.battle[1].bomb = {static_cast<std::int32_t>(engine::Key::X), kNoKey};
  Save::setOptionsSave(options);
  Session::get().battle.numberOfPlayers = 2;
  Session::get().battle.humans = 2;
  startBattle();
  // Counts by owner, which is the place number, so a bomb planted by the wrong hero is not
  // mistaken for the right one.
  auto bombsOf = [this](std::int32_t owner) {
    int n = 0;
    for (auto* o : scene().findGameObjectsWithTag("Bomb"))
      if (auto* b = o->getComponent<Bomb>(); b && b->owner == owner) ++n;
    return n;
  };
  // Down and up go in separate frames, so the game sees the key held for a frame. The old key is
  // tried first, while the field is still empty: a count of 0 then can only mean that it planted
  // nothing.
  frame([] { engine::Input::injectKey(engine::Key::RightShift, true); });
  frame([] { engine::Input::injectKey(engine::Key::RightShift, false); });
  EXPECT_EQ(bombsOf(2), 0) << "the old key plants nothing";
  frame([] { engine::Input::injectKey(engine::Key::X, true); });
  frame([] { engine::Input::injectKey(engine::Key::X, false); });
  EXPECT_EQ(bombsOf(2), 1);
  // The new key must not reach the hero of place 1 either.
  EXPECT_EQ(bombsOf(1), 0);
}

// Escape works as a toggle. Each press is followed by a release in its own frame; without that,
// the second one would not count as a new press.
TEST_F(BattleSceneTest, EscapePausesEveryoneAndEscapeAgainGoesOn) {
  Session::get().battle.numberOfPlayers = 2;
  startBattle();
  frames(30);
  frame([] { engine::Input::injectKey(engine::Key::Escape, true); });
  frame([] { engine::Input::injectKey(engine::Key::Escape, false); });
  ASSERT_EQ(GameStateStream::currentState(), GameState::PAUSE);
  // Taken once the pause is on. A standing bot keeps exactly this position, so the comparison
  // after 60 frames needs no tolerance.
  const engine::Vec2 bot = bots()[0]->transform().position();
  frames(60);
  EXPECT_EQ(bots()[0]->transform().position(), bot) << "a pause stops the bots too";
  frame([] { engine::Input::injectKey(engine::Key::Escape, true); });
  frame([] { engine::Input::injectKey(engine::Key::Escape, false); });
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY);
}

// The match ends with three bots still alive, because no human is left in it. The win goes to
// whoever hit the hero last.
TEST_F(BattleSceneTest, AHeroBlownUpByABotLosesTheMatchToThatBot) {
  Session::get().battle.numberOfPlayers = 4;
  startBattle();
  Player* p = hero(1);
  ASSERT_NE(p, nullptr);
  // Set before the hero is destroyed, because its death is credited from this field: place 3 gets
  // the win at index 2 and is the "by" of the event.
  p->lastHitBy = 3;
  p->DestroyGameObject();
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 300));
  EXPECT_EQ(Session::get().battleWins, (std::vector<std::int32_t>{0, 0, 1, 0, 0}));
  const auto killed = eventsNamed("battle_player_killed");
  ASSERT_EQ(killed.size(), 1u);
  EXPECT_EQ(killed[0]["player"], 1);
  EXPECT_EQ(killed[0]["by"], 3);
}

// The hero's own place as the last hitter names no winner, and two surviving bots leave no single
// one either.
TEST_F(BattleSceneTest, AHeroLostToItsOwnBlastAmongSeveralBotsIsADraw) {
  Session::get().battle.numberOfPlayers = 3;
  startBattle();
  hero(1)->lastHitBy = 1;
  hero(1)->DestroyGameObject();
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 300));
  // A draw books nothing: the tally stays empty and is not even filled with zeros.
  EXPECT_TRUE(Session::get().battleWins.empty());
  EXPECT_EQ(eventsNamed("battle_match_drawn").size(), 1u);
}

// Plays a game to one win and a game to three. Only the last match may lead to the menu; each one
// before it must lead to another battle.
TEST_F(BattleSceneTest, TheGameEndsAtExactlyTheChosenWinsAndGoesBackToTheMenu) {
  for (std::int32_t wins : {1, 3}) {
    SCOPED_TRACE(wins);
    Session::get().battle.wins = wins;
    // Cleared for each game, since the counts below start from zero.
    loaded.clear();
    events.clear();
    startBattle();
    for (std::int32_t match = 1; match <= wins; ++match) {
      ASSERT_EQ(bots().size(), 1u);
      bots()[0]->DestroyGameObject(1);
      ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 300));
      // startBattle makes the first entry and the end of each match adds one, so match 1 brings
      // the size to 2, and match 3 to 4.
      ASSERT_TRUE(runUntil([&] { return loaded.size() == static_cast<std::size_t>(match) + 1; }, 1200));
      if (match < wins) {
        EXPECT_EQ(loaded.back(), "Battle");
        // The hero wins every match, so its tally equals the number of matches played so far.
        EXPECT_EQ(Session::get().battleWins.at(0), match);
        ASSERT_TRUE(waitForPlay());
      }
    }
    EXPECT_EQ(loaded.back(), "MenuGame");
    // The tally is emptied along with the return to the menu, so the next game starts from
    // nothing.
    EXPECT_TRUE(Session::get().battleWins.empty());
    ASSERT_EQ(eventsNamed("battle_won").size(), 1u);
    EXPECT_EQ(eventsNamed("battle_won")[0]["wins"], wins);
  }
}

// Once the end of the last match loaded the menu with the connection still open, and the
// other device hung until its time-out.
TEST_F(BattleSceneTest, TheGamesEndClosesTheConnectionAtOnce) {
  // Port 0 lets the system pick a free port. The real number is known only once the server thread
  // is listening, which is why the test waits for a value other than 0 before it connects.
  NetworkSettings::setPort(0);
  MultiplayerTcpServer::startThread(*IpAddress::parse("127.0.0.1"));
  ASSERT_TRUE(test_support::waitFor([] { return MultiplayerTcpServer::listeningPort() != 0; }));
  game::test::LoopbackPeer peer(MultiplayerTcpServer::listeningPort());
  // The server moves to ACCEPT after this greeting; only then does the battle start with a joined
  // device.
  peer.send(std::string(game::test::kHello));
  ASSERT_TRUE(test_support::waitFor([] { return ServerStateStream::currentState() == ServerState::ACCEPT; }));

  // The host's hero, the joining device's and a bot; the host's hero wins.
  Session::get().battle.numberOfPlayers = 3;
  // One win is enough, so the end of this match is also the end of the game.
  Session::get().battle.wins = 1;
  startBattle();
  ASSERT_EQ(bots().size(), 1u);
  // The bot and the joined device's hero are taken out, which leaves the host's hero as the last
  // one standing.
  bots()[0]->DestroyGameObject(1);
  for (auto* each : scene().findObjectsOfType<Player>())
    if (!each->isTheMainPlayer) each->DestroyGameObject();
  ASSERT_TRUE(runUntil([&] { return !loaded.empty() && loaded.back() == "MenuGame"; }, 1500));
  // Waits two seconds at most, so a connection that is dropped only by the time-out fails the
  // test.
  EXPECT_TRUE(peer.closedByOtherSide(2000)) << "well before the 10 s time-out";
  MultiplayerTcpServer::shutdown();
  // Put back by hand: the scene still listens on the battle's streams, which a fresh network
  // session would take away from under it.
  NetworkSettings::setPort(NetworkSettings::kDefaultPort);
}

TEST_F(BattleSceneTest, TwoPeopleAtOneKeyboardSteerTheirOwnHeroes) {
  Session::get().battle.numberOfPlayers = 2;
  Session::get().battle.humans = 2;
  startBattle();
  ASSERT_EQ(heroes().size(), 2u);
  ASSERT_TRUE(bots().empty());
  Player* first = hero(1);
  Player* second = hero(2);
  // Both starting points are kept, because each half of the test checks that one hero moves and
  // the other does not.
  const engine::Vec2 firstStart = first->transform().position();
  const engine::Vec2 secondStart = second->transform().position();

  // J walks hero 2 left (it starts in the bottom right corner); hero 1 stays.
  frame([] { engine::Input::injectKey(engine::Key::J, true); });
  // A quarter of a second of walking, enough to pass the 0.3 threshold below.
  frames(15);
  frame([] { engine::Input::injectKey(engine::Key::J, false); });
  EXPECT_LT(second->transform().position().x, secondStart.x - 0.3f);
  EXPECT_EQ(first->transform().position(), firstStart);

  // D walks hero 1 right; hero 2 stays where it stopped.
  const engine::Vec2 secondNow = second->transform().position();
  frame([] { engine::Input::injectKey(engine::Key::D, true); });
  frames(15);
  frame([] { engine::Input::injectKey(engine::Key::D, false); });
  EXPECT_GT(first->transform().position().x, firstStart.x + 0.3f);
  // Hero 2 has walked and stopped, so it gets a small tolerance; hero 1 had not moved at all above
  // and was compared exactly.
  EXPECT_NEAR(second->transform().position().x, secondNow.x, 0.05f);

  // Right Shift plants hero 2's bomb, Space hero 1's.
  frame([] { engine::Input::injectKey(engine::Key::RightShift, true); });
  frame([] { engine::Input::injectKey(engine::Key::RightShift, false); });
  auto bombsOf = [this](std::int32_t owner) {
    int n = 0;
    for (auto* o : scene().findGameObjectsWithTag("Bomb"))
      if (auto* b = o->getComponent<Bomb>(); b && b->owner == owner) ++n;
    return n;
  };
  EXPECT_EQ(bombsOf(2), 1);
  EXPECT_EQ(bombsOf(1), 0);
}

// Two heroes nobody plays: nothing ends the match for three minutes; then the arena closes
// in from the corners, where they stand, and the match is over.
TEST_F(BattleSceneTest, AtThreeMinutesTheArenaClosesInFromTheCornersAndEndsTheMatch) {
  Session::get().battle.numberOfPlayers = 2;
  Session::get().battle.humans = 2;
  startBattle();
  engine::Tilemap* walls = hero(1)->walls.get();
  ASSERT_NE(walls, nullptr);
  // The closing arena puts real tiles into the heroes' wall tilemap, so asking that map is enough
  // to see how far it has come.
  const auto wallAt = [&](engine::Vec2 centre) { return walls->hasTile(walls->worldToCell(centre)); };
  EXPECT_FALSE(wallAt(kTopLeft));
  // Stops half a second short of the start: three minutes are 10800 frames, so this runs 10770.
  // The 60 frames allowed next then span the moment itself.
  frames(static_cast<int>(SuddenDeath::kStartSeconds * 60.0f) - 30);
  EXPECT_EQ(count("sudden_death_started"), 0);
  EXPECT_EQ(GameStateStream::currentState(), GameState::GAMEPLAY) << "the clock alone ends nothing before";
  ASSERT_TRUE(runUntil([&] { return count("sudden_death_started") == 1; }, 60));
  frames(2);
  // The first cell of each corner's front, at once.
  for (engine::Vec2 corner : {kTopLeft, kTopRight, kBottomRight, kBottomLeft}) EXPECT_TRUE(wallAt(corner));
  EXPECT_FALSE(wallAt(cellCentre(2, 1))) << "the next along the top comes half a second later";
  // With the two frames before, this makes 32, just over the half second between one cell and the
  // next.
  frames(30);
  EXPECT_TRUE(wallAt(cellCentre(2, 1)));
  // The front from the top left runs right along the top and the one from the top right runs down,
  // so the fronts go round clockwise.
  EXPECT_TRUE(wallAt(cellCentre(19, 2))) << "and down the right";
  // Both heroes were crushed where they stood: no one's blast, a draw.
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; }, 600));
  const auto killed = eventsNamed("battle_player_killed");
  ASSERT_EQ(killed.size(), 2u);
  // 0 stands for no player, so nobody is credited with the deaths.
  for (const auto& k : killed) EXPECT_EQ(k["by"], 0);
  EXPECT_EQ(eventsNamed("battle_match_drawn").size(), 1u);
}

// With no humans at all the match must still come to an end by itself.
TEST_F(BattleSceneTest, FourBotsAloneFinishTheirMatch) {
  Session::get().battle.numberOfPlayers = 4;
  Session::get().battle.humans = 0;
  startBattle();
  EXPECT_TRUE(heroes().empty());
  ASSERT_EQ(bots().size(), 4u);
  // The limit is sudden death plus a minute: 180 + 60 seconds, or 14400 frames. Bots that never
  // catch each other are still forced to a result by the closing walls.
  ASSERT_TRUE(runUntil([] { return GameStateStream::currentState() == GameState::OUTRO; },
                       static_cast<int>((SuddenDeath::kStartSeconds + 60.0f) * 60.0f)));
  // Which way it ends is open, but there must be exactly one result.
  EXPECT_EQ(eventsNamed("battle_match_won").size() + eventsNamed("battle_match_drawn").size(), 1u);
  EXPECT_GE(count("bot_bomb_laid"), 4);
}

// Seats 1 and 2 have keys, so seats 3 and 4 are served first, then seat 2, then seat 1. Pads 5, 6,
// 8, 1 with four humans go to seats 3, 4, 2 and 1 in that order. Connection order decides, not the
// pad's number: of 7 and 3, seat 2 gets 7.
TEST(BattleSeatsTest, PadsGoToTheSeatsWithoutKeysFirstInConnectionOrder) {
  // Pads and keys are kept in global state, so each case starts from a reset and the last line
  // leaves none behind.
  engine::Input::reset();
  struct Case {
    std::vector<int> pads;  // connected, in order
    std::int32_t humans;
    std::vector<std::vector<int>> seats;  // pads of seats 1..humans
  };
  // A seat gets one pad at most when several people play: in the fourth case pad 9 is left over.
  for (const Case& c : std::vector<Case>{{{}, 2, {{}, {}}},
                                         {{7}, 2, {{}, {7}}},
                                         {{7, 3}, 2, {{3}, {7}}},
                                         {{7, 3, 9}, 2, {{3}, {7}}},
                                         {{5}, 3, {{}, {}, {5}}},
                                         {{5, 6}, 4, {{}, {}, {5}, {6}}},
                                         {{5, 6, 8, 1}, 4, {{1}, {8}, {5}, {6}}}}) {
    engine::Input::reset();
    for (int pad : c.pads) engine::Input::setPadConnected(pad, true);
    for (std::int32_t seat = 1; seat <= c.humans; ++seat)
      EXPECT_EQ(BattleSeats::padsOf(seat, c.humans), c.seats[static_cast<std::size_t>(seat - 1)])
          << c.pads.size() << " pads, " << c.humans << " humans, seat " << seat;
  }
  // One player alone holds every pad.
  engine::Input::reset();
  // With one human there is nobody to share with, so both pads go to seat 1.
  for (int pad : {5, 6}) engine::Input::setPadConnected(pad, true);
  EXPECT_EQ(BattleSeats::padsOf(1, 1), (std::vector<int>{5, 6}));
  // A pad's d-pad and buttons steer and act for its seat only.
  engine::Input::reset();
  engine::Input::setPadConnected(4, true);
  engine::Input::injectPadButton(static_cast<int>(engine::PadButton::DpadUp), true, 4);
  engine::Input::injectPadButton(static_cast<int>(engine::PadButton::A), true, 4);
  // The only pad belongs to seat 2 of two, so its input must appear there and leave seat 1 at
  // rest.
  const SeatControls second = BattleSeats::read(2, 2);
  EXPECT_EQ(second.vertical, 1.0f);
  EXPECT_TRUE(second.plant);
  EXPECT_EQ(BattleSeats::read(1, 2).vertical, 0.0f);
  engine::Input::reset();
}

// "Pad n" counts pads in connection order and does not show their engine numbers: 7, 8 and 9 are
// Pad 1, 2 and 3. With four humans seat 3 gets Pad 1, seat 4 Pad 2 and seat 2 Pad 3. A seat with
// neither keys nor pad asks for one, as place 4 does when only pad 7 is connected.
TEST(BattleSeatsTest, EachPlaceIsNamedByWhoPlaysIt) {
  test::resetGameState();
  engine::Input::reset();
  struct Case {
    std::vector<int> pads;
    std::int32_t humans;
    std::vector<std::string> names;  // places 1..4
  };
  for (const Case& c :
       std::vector<Case>{{{}, 1, {"P1 Keys", "Bot (Normal)", "Bot (Normal)", "Bot (Normal)"}},
                         {{7}, 1, {"P1 Keys + Pad 1", "Bot (Normal)", "Bot (Normal)", "Bot (Normal)"}},
                         {{}, 2, {"P1 Keys", "P2 Keys", "Bot (Normal)", "Bot (Normal)"}},
                         {{7}, 3, {"P1 Keys", "P2 Keys", "Pad 1", "Bot (Normal)"}},
                         {{7}, 4, {"P1 Keys", "P2 Keys", "Pad 1", "P4 (plug in a pad)"}},
                         {{7, 8, 9}, 4, {"P1 Keys", "P2 Keys + Pad 3", "Pad 1", "Pad 2"}}}) {
    engine::Input::reset();
    for (int pad : c.pads) engine::Input::setPadConnected(pad, true);
    std::vector<std::string> names;
    // All four places are asked for whatever the number of humans; those past it are labelled as
    // bots.
    for (std::int32_t place = 1; place <= 4; ++place)
      names.push_back(BattleSeats::placeLabel(place, c.humans));
    EXPECT_EQ(names, c.names) << c.pads.size() << " pads, " << c.humans << " humans";
  }
  engine::Input::reset();
}

}  // namespace
}  // namespace game::battletest
