// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign level builder: the power-up table, the level build on a single device and
// a host (blocks, contents, heroes, enemies at the first GAMEPLAY, announcements, the
// hard difficulty's extras), boss levels, and the client's build from the host's word.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/grid/GameMap.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Difficulty.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameEventStream.h"
#include "game/streams/ServerStateStream.h"
#include "game/world/BoostScript.h"
#include "game/world/DestructibleBlock.h"
#include "game/world/WorldSceneTest.h"

namespace game {
namespace {

using worldscene::Walker;
using worldscene::WorldSceneTest;

// ---- the power-up table ---------------------------------------------------------------

struct TableCase {
  // Printed with a failed check to tell which row of the table it was.
  const char* what;
  std::size_t templates;
  // How many blocks hide each template, by template index. An entry below 1 or a missing one
  // counts as one, and entries past the last template are ignored.
  std::vector<std::int32_t> counts;
  std::int32_t blocks;
  std::vector<std::int32_t> contents;  // column 1, row by row
};

class BoostsTableTest : public ::testing::TestWithParam<TableCase> {};

// Runs the three steps in the order the builder needs: the number of rows first, then a distinct
// block number for column 0 of each row, then the template index for column 1. Contents are
// compared in row order because template 0, the portal, has to keep its place when rows are cut.
TEST_P(BoostsTableTest, RowsNameDistinctBlocksAndThePortalComesFirst) {
  const TableCase& c = GetParam();
  engine::Random::seed(11);
  ActiveTileMap builder;
  // The templates stay null; these steps work from how many there are, not from the objects.
  builder.spawnGameObjects.resize(c.templates);
  builder.numberOfGameObjects = c.counts;
  // The row count is the sum of the counts, capped at the number of blocks. Counts {1, 3, 2} ask
  // for 6 rows; with 4 blocks only 4 remain, which leaves contents 0, 1, 1, 1 and drops template
  // 2.
  builder.amountOfBoosts = ActiveTileMap::CountBoosts(c.templates, c.counts, c.blocks);
  builder.LosTheListOfBoots(c.blocks, builder.amountOfBoosts);
  builder.FillTheBoostsTab();

  std::vector<std::int32_t> contents;
  std::set<std::int32_t> blocks;
  for (const auto& row : builder.boostsPos) {
    contents.push_back(row[1]);
    EXPECT_GE(row[0], 0);
    EXPECT_LT(row[0], c.blocks);
    blocks.insert(row[0]);
  }
  EXPECT_EQ(contents, c.contents) << c.what;
  // The set swallows duplicates, so it is as large as the table only if no block number came
  // twice.
  EXPECT_EQ(blocks.size(), builder.boostsPos.size()) << c.what << ": a block named twice";
}

// In the case with counts {2} for three templates, the first is used twice and the two without an
// entry once each, which gives 0, 0, 1, 2. The case with 11 rows for 11 blocks leaves the draw no
// spare block.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoostsTableTest,
    ::testing::Values(
        TableCase{"counts all 0 hide one of each", 4, {0, 0, 0, 0}, 10, {0, 1, 2, 3}},
        TableCase{"counts repeat a template", 3, {1, 3, 2}, 10, {0, 1, 1, 1, 2, 2}},
        TableCase{"more rows than blocks: every block, late ones drop", 3, {1, 3, 2}, 4, {0, 1, 1, 1}},
        TableCase{"fewer blocks than templates", 4, {0, 0, 0, 0}, 2, {0, 1}},
        TableCase{"every block taken", 2, {1, 10}, 11, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        TableCase{"a count table shorter than the templates", 3, {2}, 10, {0, 0, 1, 2}},
        TableCase{"a count table longer than the templates", 2, {0, 0, 5}, 10, {0, 1}},
        TableCase{"negative counts count as one", 2, {-3, 0}, 10, {0, 1}},
        TableCase{"no blocks", 3, {0, 0, 0}, 0, {}}));

TEST(BoostsTable, DrawsAreAPermutationWhenEveryBlockIsTaken) {
  engine::Random::seed(3);
  ActiveTileMap builder;
  // Nine draws out of nine blocks: a single repeated number would leave another one out, and the
  // sorted list would no longer run from 0 to 8.
  builder.LosTheListOfBoots(9, 9);
  std::vector<std::int32_t> drawn;
  for (const auto& row : builder.boostsPos) drawn.push_back(row[0]);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// ---- level build ------------------------------------------------------------------------

class ActiveTileMapTest : public WorldSceneTest {
 protected:
  /// Every block of the scene by the template it hides ("" for none).
  std::map<std::string, int> blockContents() {
    std::map<std::string, int> out;
    for (auto* b : withTag("Destructible Block")) {
      auto* block = b->getComponent<DestructibleBlock>();
      // A tagged object without the block component is counted under "" as well, just like a block
      // that hides nothing.
      engine::GameObject* content = block ? block->boost.get() : nullptr;
      ++out[content ? content->name : ""];
    }
    return out;
  }
  std::vector<engine::GameObject*> enemies() { return withTag("Enemy"); }
};

TEST_F(ActiveTileMapTest, BuildsBlocksWithTheirContentsTheHeroAndTheGrid) {
  // The two templates are added behind the portal the level already has. Counts {0, 2, 0} then
  // mean one portal, two Fire and one Bomb: 4 of the 10 blocks hide something and 6 stay plain.
  loadFixture("level.tmj", [](ActiveTileMap& b) {
    b.spawnGameObjects.push_back(engine::Resources::load(boostTemplatePath(PowerUpKind::Fire)));
    b.spawnGameObjects.push_back(engine::Resources::load(boostTemplatePath(PowerUpKind::Bomb)));
    b.numberOfGameObjects = {0, 2, 0};
  });
  EXPECT_EQ(builder->blockPositions.size(), 10u);
  EXPECT_EQ(builder->amountOfBoosts, 4);
  const auto contents = blockContents();
  // at() throws on a missing name, so content that was never placed fails the test instead of
  // adding a zero entry.
  EXPECT_EQ(contents.at("Portal"), 1);
  EXPECT_EQ(contents.at("Fire Boost"), 2);
  EXPECT_EQ(contents.at("Bomb Boost"), 1);
  EXPECT_EQ(contents.at(""), 6);
  // Object tiles are gone from the walls once their objects exist; walls stay.
  for (auto cell : walls->cells()) EXPECT_EQ(walls->getTile(cell)->name, "wall");

  const auto heroes = withTag("Player");
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(Player::cellCentre(heroes[0]->transform().position()), worldscene::cellCentre(1, 1));
  EXPECT_EQ(heroes[0]->getComponent<Player>()->walls.get(), walls);

  // The grid knows every block; scan bounds run from the lowest-left to the highest-right tile.
  int gridBlocks = 0;
  for (int x = 0; x < GameMap::active().map.lengthX(); ++x)
    for (int y = 0; y < GameMap::active().map.lengthY(); ++y)
      gridBlocks += GameMap::active().map(x, y) == u'B';
  EXPECT_EQ(gridBlocks, 10);
  EXPECT_EQ(GameMap::active().min, (engine::Vec2{-10.0f, -1.0f}));
  EXPECT_EQ(GameMap::active().max, (engine::Vec2{2.0f, 5.0f}));
}

TEST_F(ActiveTileMapTest, EnemiesComeAtTheFirstGameplayWithTheAnnouncedNumbers) {
  // With a scene controller the level does not go straight to GAMEPLAY, which makes the time
  // before the enemies visible. The tests that load without one find their enemies already there.
  loadFixture("level.tmj", {}, "Stage 1-1", /*withSceneController=*/true);
  EXPECT_TRUE(enemies().empty());
  GameStateStream::setState(GameState::GAMEPLAY);
  frame();
  auto created = enemies();
  ASSERT_EQ(created.size(), 5u);
  std::vector<std::int32_t> ids;
  for (auto* e : created) {
    auto* w = e->getComponent<Walker>();
    ids.push_back(w->id);
    EXPECT_EQ(w->walls.get(), walls);
    EXPECT_NE(w->ground.get(), nullptr);
  }
  // Sorted because the order in which the tag search returns objects is not part of what is
  // tested; only the set of numbers 0 to 4 is.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  // A later GAMEPLAY (after a pause) creates nothing more.
  GameStateStream::setState(GameState::PAUSE);
  GameStateStream::setState(GameState::GAMEPLAY);
  frame();
  EXPECT_EQ(enemies().size(), 5u);
}

TEST_F(ActiveTileMapTest, HardDifficultyAddsExtrasOnTheFirstHalfOfTheEnemyCells) {
  // The difficulty is read from the stored record, so it must be saved before the level is loaded.
  PlayerData record = Save::getSave("single/player1");
  record.difficulty = static_cast<std::int32_t>(Difficulty::HARD);
  Save::setSave("single/player1", record);
  loadFixture("level.tmj", {});
  frame();
  std::map<std::string, int> kinds;
  // A multiset keeps two extras on the same cell apart, where a set would merge them and hide the
  // mistake.
  std::multiset<std::pair<float, float>> extraCells;
  for (auto* e : enemies()) {
    ++kinds[e->name];
    if (e->name != "Walker") extraCells.insert({e->transform().position().x, e->transform().position().y});
  }
  EXPECT_EQ(kinds["Walker"], 5);
  // Which kinds appear is left open, only their sum is fixed: half of the 5 enemy cells, rounded
  // down, is 2.
  EXPECT_EQ(kinds["Bear"] + kinds["Dragon"] + kinds["Phantom"], 2);
  std::multiset<std::pair<float, float>> firstTwo;
  for (std::size_t i = 0; i < 2; ++i) {
    // cellToWorld gives the corner of a cell and enemies stand at its centre, hence the half cell
    // added on both axes.
    const engine::Vec2 c = walls->cellToWorld(builder->prefabPos[i]) + engine::Vec2{0.5f, 0.5f};
    firstTwo.insert({c.x, c.y});
  }
  EXPECT_EQ(extraCells, firstTwo);
}

TEST_F(ActiveTileMapTest, AHostAnnouncesSkinEnemiesBlocksAndTheEndOfTheMapInOrder) {
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  std::vector<DetonautDTO> sent;
  // Subscribed before the load, because the host sends its announcements while it builds the
  // level.
  auto sub = ServerStateStream::onSend().subscribe([&](const DetonautDTO& m) { sent.push_back(m); });
  loadFixture("level.tmj", [](ActiveTileMap& b) {
    b.spawnGameObjects.push_back(engine::Resources::load(boostTemplatePath(PowerUpKind::BombPass)));
  });

  // One skin, five enemies, ten blocks and one end marker. The index ranges below follow from
  // these numbers and must change with them.
  ASSERT_EQ(sent.size(), 1u + 5u + 10u + 1u);
  // The info field of an outgoing message keeps its default value; the kind is read from the first
  // byte of its data instead.
  EXPECT_EQ(sent[0].info, GameInfo{});
  EXPECT_EQ(sent[0].data.front(), static_cast<std::uint8_t>(GameInfo::SKIN));
  EXPECT_EQ(sent[0].payload(), "0");
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(sent[i].data.front(), static_cast<std::uint8_t>(GameInfo::ENEMY_SPAWN));
    const std::string payload(sent[i].payload());
    // Enemy numbers start at 0 while the enemy messages start at index 1, hence i - 1.
    EXPECT_NE(payload.find(":" + std::to_string(i - 1) + ":Walker"), std::string::npos) << payload;
  }
  std::vector<std::string> codes;
  for (std::size_t i = 6; i < 16; ++i) {
    EXPECT_EQ(sent[i].data.front(), static_cast<std::uint8_t>(GameInfo::MAP));
    const std::string payload(sent[i].payload());
    // The payload is a cell, a colon and a code, so the text after the first colon is the code:
    // "0,0:100" would give "100".
    codes.push_back(payload.substr(payload.find(':') + 1));
  }
  // The rows first (portal, then the power-up), then the plain blocks.
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "7", "0", "0", "0", "0", "0", "0", "0", "0"}));
  // Code 100 at cell 0,0 closes the map. The client build below stops reading at the same entry.
  EXPECT_EQ(sent.back().payload(), "0,0:100");
  // Two heroes are asked for, but the level has one start: one hero.
  EXPECT_EQ(withTag("Player").size(), 1u);
}

TEST_F(ActiveTileMapTest, ABossLevelKeepsItsLayoutAndShowsThePortalOnlyAfterTheBossLived) {
  // The flag is set in the callback, so that the build already sees it when it decides where
  // blocks and portal go.
  loadFixture("boss.tmj", [](ActiveTileMap& b) { b.isBossLevel = true; });
  // Drawn blocks stay where they were drawn.
  std::set<std::pair<float, float>> blocks;
  for (auto* b : withTag("Destructible Block"))
    blocks.insert({b->transform().position().x, b->transform().position().y});
  EXPECT_EQ(blocks, (std::set<std::pair<float, float>>{{-5.5f, 4.5f}, {5.5f, 4.5f}, {-5.5f, 0.5f}}));
  // The boss tile's object exists once gameplay began (no scene controller: at once).
  EXPECT_EQ(withTag("Boss").size(), 1u);

  engine::GameObject* portal = builder->portal.get();
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->transform().position(), (engine::Vec2{4.5f, 3.5f}));
  EXPECT_FALSE(portal->activeSelf());
  EXPECT_EQ(portal->getComponent<Portal>()->walls.get(), walls);

  GameEventStream::setNumbersOfEnemyStream(0);  // a count of 0 before any enemy lived
  frame();
  EXPECT_FALSE(portal->activeSelf());
  // The stream carries signed changes, not totals: +1 and then -1 bring the count back to 0, this
  // time after an enemy has lived, and that is what lets the portal appear.
  GameEventStream::setNumbersOfEnemyStream(+1);
  frame();
  EXPECT_FALSE(portal->activeSelf());
  GameEventStream::setNumbersOfEnemyStream(-1);
  frame();
  EXPECT_TRUE(portal->activeSelf());
  EXPECT_TRUE(portal->getComponent<Portal>()->isNoEnemy);
}

// ---- client build -------------------------------------------------------------------------

TEST_F(ActiveTileMapTest, AClientBuildsWhatTheHostAnnouncesUpToTheEndOfTheMap) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  PlayerData second(2, 3, 4.0f, 2, 3, false, layerIndex("Player"), 10, 5, DetonautSkins::DEFAULT);
  second.playedLevel = "Stage 1-1";
  ClientStateStream::addTempPlayerData(second);
  PlayerData stray = second;
  // Number 7 belongs to no hero of this level. The record must not disturb the build, which still
  // ends with one hero and a stored record for player 2.
  stray.playerNumber = 7;
  ClientStateStream::addTempPlayerData(stray);

  // The entries are queued before the level loads, so the build finds them waiting. Positions name
  // the corner of a cell: (-8, 4) becomes a block centred at (-7.5, 4.5).
  ClientStateStream::addPointToMap({{-8.0f, 4.0f}, 3});    // a block hiding Fire
  ClientStateStream::addPointToMap({{-6.0f, 4.0f}, 1});    // the block hiding the portal
  // The first entry for a cell wins: the portal block stays and this plain one is not created.
  ClientStateStream::addPointToMap({{-6.0f, 4.0f}, 0});    // a second block on that cell
  // Such a value does not fit an integer cell index, and converting it would be undefined in C++,
  // so it has to be dropped before any such conversion.
  ClientStateStream::addPointToMap({{1.0e30f, 4.0f}, 0});  // far outside the level
  ClientStateStream::addPointToMap({{0.0f, 0.0f}, 100});   // end of map
  ClientStateStream::addPointToMap({{-4.0f, 4.0f}, 0});    // after the end: ignored
  // Of these three only number 7 becomes an enemy. The second name carries path characters and the
  // third names a template that is no enemy; neither may create an object.
  ClientStateStream::addEnemy({{-8.0f, 2.0f}, 7, "Walker"});
  ClientStateStream::addEnemy({{-8.0f, 2.0f}, 8, "../Walker"});
  ClientStateStream::addEnemy({{-8.0f, 2.0f}, 9, "Player"});
  loadFixture("level.tmj", {});
  frames(2);

  std::map<std::pair<float, float>, std::string> blocks;
  for (auto* b : withTag("Destructible Block")) {
    auto* content = b->getComponent<DestructibleBlock>()->boost.get();
    blocks[{b->transform().position().x, b->transform().position().y}] = content ? content->name : "";
  }
  // Both sides are keyed by position, so two blocks on one cell would look like one here. The
  // count of 2 further down rules that out.
  EXPECT_EQ(blocks, (std::map<std::pair<float, float>, std::string>{{{-7.5f, 4.5f}, "Fire Boost"},
                                                                    {{-5.5f, 4.5f}, "Portal"}}));
  // The queue is emptied completely, including the entry that came after the end marker.
  EXPECT_TRUE(ClientStateStream::map().empty());
  // Once the end marker has been read the map is closed, so this entry must not add a third block.
  ClientStateStream::addPointToMap({{-2.0f, 4.0f}, 0});  // a late entry of this level
  frames(2);
  EXPECT_EQ(withTag("Destructible Block").size(), 2u);

  const auto created = enemies();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->getComponent<Walker>()->id, 7);
  EXPECT_EQ(created[0]->transform().position(), (engine::Vec2{-7.5f, 2.5f}));

  // Drawn object tiles and start markers are gone; the received record is stored.
  for (auto cell : walls->cells()) EXPECT_EQ(walls->getTile(cell)->name, "wall");
  EXPECT_EQ(Save::getSave("temp/player2").explosionRange, 3);
  EXPECT_EQ(withTag("Player").size(), 1u);
}

TEST_F(ActiveTileMapTest, AClientLinksAnnouncedSegmentsToTheHeadStandingThere) {
  Session::setMode(GameModeState::CLIENT_MULTIPLAYER);
  loadFixture("level.tmj", {});
  // The head is announced at a cell corner and ends up at the centre (-7.5, 2.5). It needs a frame
  // to exist before segments can be matched to that position.
  ClientStateStream::addEnemy({{-8.0f, 2.0f}, 0, "Arion - Head"});
  frame();
  // Segments are announced at the head's position.
  ClientStateStream::addEnemy({{-7.5f, 2.5f}, 1, "Walker"});
  ClientStateStream::addEnemy({{-7.5f, 2.5f}, 2, "Walker"});
  // No head stands at this position, so the enemy must not join the body parts, which remain two.
  ClientStateStream::addEnemy({{-3.5f, 2.5f}, 3, "Walker"});
  frame();
  engine::GameObject* head = builder->bossArion.at(0).get();
  ASSERT_NE(head, nullptr);
  const auto& parts = head->getComponent<Walker>()->bodyParts;
  ASSERT_EQ(parts.size(), 2u);
  // Parts are linked in the order they were announced, and each one refers back to its head.
  EXPECT_EQ(parts[0]->getComponent<Walker>()->id, 1);
  EXPECT_EQ(parts[1]->getComponent<Walker>()->id, 2);
  EXPECT_EQ(parts[0]->getComponent<Walker>()->head.get(), head);
}

}  // namespace
}  // namespace game
