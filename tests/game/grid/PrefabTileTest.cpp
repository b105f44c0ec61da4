// SPDX-License-Identifier: GPL-3.0-or-later
// Object tiles: what each kind of template becomes when the builder creates it,
// and how the tile behaves inside a tile map.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "game/grid/EnemyIds.h"
#include "game/grid/PrefabTile.h"
#include "game/world/WorldTestLevel.h"
#include "support/EngineReset.h"

namespace {
using namespace engine;
using game::PrefabTile;

// Records what a block tile hands over. The count matters beside the reference: an empty boost may
// mean setBoost(nullptr) was called or that nothing was called at all, and only told tells the two
// apart.
class CampaignBlock : public ComponentOf<CampaignBlock>, public game::TileBoostHolder {
 public:
  ObjectRef boost;
  int told = 0;
  void setBoost(GameObject* b) override {
    boost = b;
    ++told;
  }
};
// Sits on the same template as CampaignBlock, so each created block offers the tile two holders.
// The tests check by scene which one is told, and that the other stays at zero.
class BattleBlock : public ComponentOf<BattleBlock>, public game::TileBoostHolder {
 public:
  ObjectRef boost;
  int told = 0;
  void setBoost(GameObject* b) override {
    boost = b;
    ++told;
  }
  // The one difference from CampaignBlock, which leaves this query at its inherited answer. It is
  // what lets a caller tell two holders on one object apart.
  bool isBattleBlock() const override { return true; }
};
// Keeps the tile map it was hidden in and a flag. The tests read both from the registered
// template, since that is the object passed as a block's content.
class Portal : public ComponentOf<Portal>, public game::TilePortal {
 public:
  Tilemap* walls = nullptr;
  bool isInDestructibleBlock = false;
  void hideInBlock(Tilemap* w) override {
    walls = w;
    isInDestructibleBlock = true;
  }
};
// Serves the enemy and the boss template alike. The id starts at -1, outside the 4 to 6 that the
// tests hand out, and started shows whether start had already run when CreatePrefab returned.
class Enemy : public ComponentOf<Enemy>, public game::TileEnemy {
 public:
  Tilemap* walls = nullptr;
  std::int32_t id = -1;
  bool started = false;
  void setWalls(Tilemap* w) override { walls = w; }
  void setId(std::int32_t i) override { id = i; }
  void start() override { started = true; }
};

// Registers a fresh set of templates for every test. That is needed because a test can change a
// template itself, as hiding the portal does, and the mark must not reach the next one.
class PrefabTileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    Resources::clear();
    // The id counter is shared state that the tests move on, so it goes back to zero here and
    // again in TearDown.
    game::EnemyIds::active().next = 0;
    GameObject& block = Resources::createTemplate("Blocks/Brick");
    block.tag = "Destructible Block";
    // A rotation other than zero, so that a created block which lost its template's rotation would
    // be noticed.
    block.transform().setRotation(90.0f);
    block.addComponent<CampaignBlock>();
    block.addComponent<BattleBlock>();
    GameObject& enemy = Resources::createTemplate("Enemy/Slime");
    enemy.tag = "Enemy";
    enemy.addComponent<Enemy>();
    // Differs from the slime in path and tag only; both carry the same component, so one check
    // covers both.
    GameObject& boss = Resources::createTemplate("Boss/Arion");
    boss.tag = "Boss";
    boss.addComponent<Enemy>();
    GameObject& portal = Resources::createTemplate("Portal Prefab");
    portal.tag = "Finish";
    portal.addComponent<Portal>();
    GameObject& boost = Resources::createTemplate("Boost Prefabs/3");
    boost.tag = "Boost";
    GameObject& lamp = Resources::createTemplate("Props/Lamp");
    lamp.transform().setRotation(45.0f);
    // Empty builders: a loaded scene holds just what the test puts into it.
    for (const char* name : {"Stage 1-1", "Battle"}) SceneManager::registerBuilder(name, [](Scene&) {});
    SceneManager::loadSceneNow("Stage 1-1");
  }
  void TearDown() override {
    SceneManager::reset();
    Resources::clear();
    game::EnemyIds::active().next = 0;
  }
  Scene& scene() { return SceneManager::activeScene(); }
  /// The level builder's object: the walls tile map the created objects go under.
  Tilemap& builderObject() {
    // The grid is moved up by two so that world positions differ from cell indices. Cell (-3, 1)
    // then has its corner at (-3, 3).
    GameObject& grid = scene().createObject("Grid");
    grid.transform().setPosition({0.0f, 2.0f});
    return scene().createObject("Walls", &grid).addComponent<Tilemap>();
  }
};

TEST_F(PrefabTileTest, ABlockIsCreatedAtTheCellCentreUnderTheBuilderWithItsHiddenContent) {
  Tilemap& walls = builderObject();
  auto tile = worldtest::objectTile("Brick", "Blocks/Brick");
  GameObject* boost = Resources::load("Boost Prefabs/3");

  // The position passed is the cell's corner, and CreatePrefab moves it to the centre: (-3, 3)
  // becomes (-2.5, 3.5).
  GameObject* block = tile->CreatePrefab(walls.cellToWorld({-3, 1, 0}), &walls.gameObject(), boost);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->transform().position(), Vec2(-2.5f, 3.5f));
  EXPECT_FLOAT_EQ(block->transform().rotation(), 90.0f);
  EXPECT_EQ(block->parent(), &walls.gameObject());
  EXPECT_EQ(tile->createdPrefab.get(), block);
  // Outside the scene "Battle" the campaign block takes the content.
  EXPECT_EQ(block->getComponent<CampaignBlock>()->boost.get(), boost);
  EXPECT_EQ(block->getComponent<BattleBlock>()->told, 0);
  // Ordinary content must leave the portal template unmarked.
  EXPECT_FALSE(Resources::load("Portal Prefab")->getComponent<Portal>()->isInDestructibleBlock);

  // A block without content is told so (no content left over from a template).
  GameObject* plain = tile->CreatePrefab(walls.cellToWorld({0, 0, 0}), &walls.gameObject(), nullptr);
  EXPECT_EQ(plain->getComponent<CampaignBlock>()->told, 1);
  EXPECT_FALSE(plain->getComponent<CampaignBlock>()->boost);
  // The tile remembers its latest object only; the second creation has replaced the first.
  EXPECT_EQ(tile->createdPrefab.get(), plain);
}

TEST_F(PrefabTileTest, ABlockHidingThePortalMarksThePortalTemplate) {
  Tilemap& walls = builderObject();
  auto tile = worldtest::objectTile("Brick", "Blocks/Brick");
  GameObject* portal = Resources::load("Portal Prefab");
  // The content is the portal template, not a placed portal, so the mark checked below lands on
  // the template.
  GameObject* block = tile->CreatePrefab(walls.cellToWorld({4, 3, 0}), &walls.gameObject(), portal);
  EXPECT_EQ(block->getComponent<CampaignBlock>()->boost.get(), portal);
  EXPECT_TRUE(portal->getComponent<Portal>()->isInDestructibleBlock);
  EXPECT_EQ(portal->getComponent<Portal>()->walls, &walls);
}

TEST_F(PrefabTileTest, InTheBattleSceneTheBattleBlockTakesTheContent) {
  // The scene changes before the walls are made, because builderObject puts them into whichever
  // scene is active.
  SceneManager::loadSceneNow("Battle");
  Tilemap& walls = builderObject();
  GameObject* boost = Resources::load("Boost Prefabs/3");
  GameObject* block =
      worldtest::objectTile("Brick", "Blocks/Brick")->CreatePrefab({0, 0}, &walls.gameObject(), boost);
  EXPECT_EQ(block->getComponent<BattleBlock>()->boost.get(), boost);
  EXPECT_EQ(block->getComponent<CampaignBlock>()->told, 0);
}

TEST_F(PrefabTileTest, EnemiesAndBossesTakeTheWallsOfTheGivenObjectAndTheNextId) {
  Tilemap& walls = builderObject();
  // Starting at 4 shows that ids come from the shared counter and not from a count kept by each
  // tile.
  game::EnemyIds::active().next = 4;
  struct Case {
    const char* path;
    std::int32_t id;
  };
  // Enemy, boss, enemy: the ids run 4, 5, 6 across both kinds and across three separate tiles.
  for (const Case& c : {Case{"Enemy/Slime", 4}, Case{"Boss/Arion", 5}, Case{"Enemy/Slime", 6}}) {
    SCOPED_TRACE(c.path);
    auto tile = worldtest::objectTile("t", c.path);
    // The walls object goes in twice, as the parent and as the third argument. For a block that
    // argument is the hidden content; for an enemy it is the object whose tile map it walks on.
    GameObject* made = tile->CreatePrefab({1.0f, -1.0f}, &walls.gameObject(), &walls.gameObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().position(), Vec2(1.5f, -0.5f));
    EXPECT_EQ(made->parent(), &walls.gameObject());
    EXPECT_EQ(made->getComponent<Enemy>()->walls, &walls);
    EXPECT_EQ(made->getComponent<Enemy>()->id, c.id);
    EXPECT_FALSE(made->getComponent<Enemy>()->started);  // set before its start
    EXPECT_EQ(tile->createdPrefab.get(), made);
  }
  // Three creations from 4 leave 7 as the next free id.
  EXPECT_EQ(game::EnemyIds::active().next, 7);
  // Without a walls holder the enemy gets none (and finds its own at start).
  GameObject* lone =
      worldtest::objectTile("t", "Enemy/Slime")->CreatePrefab({}, &walls.gameObject(), nullptr);
  // The parent was still the walls object, so an enemy's tile map is taken from the third argument
  // and not looked up on the parent.
  EXPECT_EQ(lone->getComponent<Enemy>()->walls, nullptr);
}

TEST_F(PrefabTileTest, OtherTemplatesAreCreatedWithoutAParentAndMissingOnesNotAtAll) {
  Tilemap& walls = builderObject();
  auto tile = worldtest::objectTile("Lamp", "Props/Lamp");
  GameObject* lamp = tile->CreatePrefab({2.0f, 2.0f}, &walls.gameObject(), nullptr);
  ASSERT_NE(lamp, nullptr);
  // The walls object was offered as parent and is not used for a template of no special kind.
  EXPECT_EQ(lamp->parent(), nullptr);
  EXPECT_EQ(lamp->transform().position(), Vec2(2.5f, 2.5f));
  EXPECT_FLOAT_EQ(lamp->transform().rotation(), 45.0f);

  // Counted after the lamp, which is itself a root, so the comparison shows only what the unknown
  // path adds.
  const auto before = scene().roots().size();
  EXPECT_EQ(worldtest::objectTile("Ghost", "No/Such")->CreatePrefab({}, &walls.gameObject(), nullptr),
            nullptr);
  EXPECT_EQ(scene().roots().size(), before);
}

TEST_F(PrefabTileTest, InATileMapTheTileIsStartedUpButCreatesNothingByItself) {
  Tilemap& walls = builderObject();
  auto tile = worldtest::objectTile("Brick", "Blocks/Brick");
  tile->colliderType = TileColliderType::Grid;
  tile->sprite = std::make_shared<Sprite>();
  walls.setTile({2, 3, 0}, tile);
  // Placing the tile ran its StartUp, which noted map and cell as checked below, yet no object
  // came of it. Creation is left to CreatePrefab.
  EXPECT_EQ(walls.getInstantiatedObject({2, 3, 0}), nullptr);
  EXPECT_EQ(walls.gameObject().children().size(), 0u);
  EXPECT_EQ(tile->tileMap.get(), &walls);
  EXPECT_EQ(tile->tilePosition, (Vec3i{2, 3, 0}));

  TileData data;
  tile->GetTileData({2, 3, 0}, walls, data);
  EXPECT_EQ(data.sprite, tile->sprite);
  EXPECT_EQ(data.colliderType, TileColliderType::Grid);
  // The tile reports no object although it has a template, so the tile map is given nothing to
  // instantiate.
  EXPECT_EQ(data.gameObject, nullptr);

  // A copy is independent: starting it up for another cell leaves the original alone.
  auto copy = std::static_pointer_cast<PrefabTile>(tile->clone());
  // A second grid with its own walls, so that the two tile maps can be told apart by address.
  Tilemap& other = builderObject();
  EXPECT_TRUE(copy->StartUp({7, 7, 0}, other, nullptr));
  EXPECT_EQ(tile->tilePosition, (Vec3i{2, 3, 0}));
  EXPECT_EQ(copy->tileMap.get(), &other);

  // An explicit template reference wins over the path.
  copy->m_prefab = Resources::load("Props/Lamp");
  EXPECT_EQ(copy->objectTemplate(), Resources::load("Props/Lamp"));
  EXPECT_EQ(tile->objectTemplate(), Resources::load("Blocks/Brick"));
}

TEST_F(PrefabTileTest, LevelFilesGiveObjectTilesButKeepMarkersPlain) {
  TiledMapLoader::Options options;
  // The factory decides for each tile of the file whether it becomes a PrefabTile; the casts below
  // read off that decision.
  options.tileFactory = &PrefabTile::fromTiled;
  TiledMap map =
      TiledMapLoader::load(std::string(DETONAUT_TEST_FIXTURES) + "/maps/two_tilesets.tmj", options);
  EXPECT_NE(std::dynamic_pointer_cast<PrefabTile>(map.tile(6)), nullptr);  // brick
  EXPECT_NE(std::dynamic_pointer_cast<PrefabTile>(map.tile(7)), nullptr);  // slime
  EXPECT_EQ(std::dynamic_pointer_cast<PrefabTile>(map.tile(5)),
            nullptr);  // noRespBlock, though it names a template
  EXPECT_EQ(std::dynamic_pointer_cast<PrefabTile>(map.tile(1)), nullptr);  // grass
  EXPECT_EQ(map.tile(6)->name, "brick");
  EXPECT_EQ(map.tile(6)->templatePath, "Blocks/Brick");
  // The path from the level file is resolved through Resources, so it has to match a template
  // registered in SetUp.
  EXPECT_EQ(map.tile(6)->objectTemplate(), Resources::load("Blocks/Brick"));
}

}  // namespace
