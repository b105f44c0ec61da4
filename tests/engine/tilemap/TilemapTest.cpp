// SPDX-License-Identifier: GPL-3.0-or-later
// Tile maps: cells, bounds, conversions between world points and cells, change
// tracking, objects created by tiles, and the solid cell boxes for physics.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

// Every test gets its own fixture object, so `wall` and `floor` are new tiles each time. The
// scene, the frame loop and the resource templates are global, which is why SetUp resets all three
// before a test uses them.
class TilemapTest : public ::testing::Test {
 protected:
  // The empty scene is loaded last, after the resets, because scene() hands out the active scene
  // and newMap() creates its objects there.
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    Resources::clear();
    test_support::loadEmptyScene("Empty");
  }
  void TearDown() override {
    SceneManager::reset();
    Resources::clear();
  }
  Scene& scene() { return SceneManager::activeScene(); }
  // The map belongs to the new object, so the returned reference is good only while that object
  // lives. With no parent given, the object's local position is also its place in the world.
  Tilemap& newMap(const char* name = "Walls", GameObject* parent = nullptr) {
    return scene().createObject(name, parent).addComponent<Tilemap>();
  }
  // The two tiles differ in their collider type: a TilemapCollider counts cells holding `wall` as
  // solid and skips those holding `floor`.
  std::shared_ptr<Tile> wall = makeTile("wall", TileColliderType::Grid);
  std::shared_ptr<Tile> floor = makeTile("floor", TileColliderType::None);

  static std::shared_ptr<Tile> makeTile(const char* name, TileColliderType collider) {
    auto t = std::make_shared<Tile>(name);
    t->colliderType = collider;
    return t;
  }
};

TEST_F(TilemapTest, CellsHoldTheTilesPutIntoThem) {
  Tilemap& map = newMap();
  EXPECT_FALSE(map.hasTile({1, 2, 0}));
  EXPECT_EQ(map.getTile({1, 2, 0}), nullptr);

  // The third flag is `diagonal`, which getTileData() reports below together with the tile's own
  // collider type.
  map.setTile({1, 2, 0}, wall, TileFlags{true, false, true});
  EXPECT_TRUE(map.hasTile({1, 2, 0}));
  EXPECT_EQ(map.getTile({1, 2, 0}), wall);
  EXPECT_EQ(map.getFlags({1, 2, 0}), (TileFlags{true, false, true}));
  EXPECT_EQ(map.getTileData({1, 2, 0}).colliderType, TileColliderType::Grid);
  EXPECT_TRUE(map.getTileData({1, 2, 0}).flags.diagonal);

  map.setTile({1, 2, 0}, floor);  // replacing also resets the flips
  EXPECT_EQ(map.getTile({1, 2, 0}), floor);
  EXPECT_FALSE(map.getFlags({1, 2, 0}).any());

  map.removeTile({1, 2, 0});
  EXPECT_FALSE(map.hasTile({1, 2, 0}));
  map.setTile({3, 3, 0}, wall);
  map.setTile({3, 3, 0}, nullptr);  // setting no tile is a removal
  EXPECT_EQ(map.tileCount(), 0);
}

// A null answer from the typed getTile() does not mean an empty cell: cell (1, 0, 0) holds a plain
// Tile, and only the cast to Special fails.
TEST_F(TilemapTest, GetTileOfADerivedTypeAnswersOnlyForThatType) {
  struct Special : Tile {};
  Tilemap& map = newMap();
  map.setTile({0, 0, 0}, std::make_shared<Special>());
  map.setTile({1, 0, 0}, wall);
  EXPECT_NE(map.getTile<Special>({0, 0, 0}), nullptr);
  EXPECT_EQ(map.getTile<Special>({1, 0, 0}), nullptr);
}

TEST_F(TilemapTest, CellBoundsAreTheSmallestBoxHoldingEveryTile) {
  Tilemap& map = newMap();
  EXPECT_TRUE(map.cellBounds().empty());

  map.setTile({-10, -1, 0}, wall);
  // The second triple is a size, not a corner, so a single tile gives a box of 1 by 1 by 1.
  EXPECT_EQ(map.cellBounds(), (CellBounds{{-10, -1, 0}, {1, 1, 1}}));
  map.setTile({-2, 5, 0}, wall);
  map.setTile({-5, 2, 0}, wall);
  // Columns -10 to -2 make 9 and rows -1 to 5 make 7. The tile at (-5, 2) lies inside and adds
  // nothing.
  EXPECT_EQ(map.cellBounds(), (CellBounds{{-10, -1, 0}, {9, 7, 1}}));
  // The limit is minimum plus size: -10 + 9 = -1 and -1 + 7 = 6, each one past the last tile.
  EXPECT_EQ(map.cellBounds().xMax(), -1);  // upper limits are exclusive
  EXPECT_EQ(map.cellBounds().yMax(), 6);

  map.removeTile({-2, 5, 0});  // an edge tile: the box shrinks to the rest
  // The tiles at (-10, -1) and (-5, 2) are left, so columns -10 to -5 make 6 and rows -1 to 2 make
  // 4. The box has to be worked out again from the remaining tiles, since growing alone would keep
  // the old edge.
  EXPECT_EQ(map.cellBounds(), (CellBounds{{-10, -1, 0}, {6, 4, 1}}));
  map.clearAllTiles();
  EXPECT_TRUE(map.cellBounds().empty());
}

TEST_F(TilemapTest, CellsAreScannedXFastestThenYThenZ) {
  Tilemap& map = newMap();
  // The cells are filled out of order, so the order checked below must come from the map and not
  // from the insertions.
  for (Vec3i c : {Vec3i{1, 1, 1}, Vec3i{0, 1, 0}, Vec3i{2, 0, 0}, Vec3i{-1, 1, 0}, Vec3i{0, 0, 0}})
    map.setTile(c, wall);
  std::vector<Vec3i> expected{{0, 0, 0}, {2, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 1}};
  EXPECT_EQ(map.cells(), expected);

  // Removing tiles while walking is allowed and does not skip the others.
  std::vector<Vec3i> seen;
  // The first call already removes (0, 1, 0), which is fourth in scan order, so the walk must not
  // reach it. The later calls remove from an empty cell. Four of the five cells are seen, with (1,
  // 1, 1) still visited after the gap.
  map.forEachTile([&](Vec3i c, const Tilemap::Cell& contents) {
    seen.push_back(c);
    EXPECT_EQ(contents.tile, wall);
    map.removeTile({0, 1, 0});
  });
  EXPECT_EQ(seen, (std::vector<Vec3i>{{0, 0, 0}, {2, 0, 0}, {-1, 1, 0}, {1, 1, 1}}));
}

TEST_F(TilemapTest, WorldPointsAndCellsFollowTheObjectAndItsGridParent) {
  struct Case {
    Vec2 gridOffset;
    Vec2 mapOffset;
  };
  for (const Case& c :
       {Case{{0, 0}, {0, 0}}, Case{{0, 0}, {0.5f, -2.0f}}, Case{{-3.0f, 1.25f}, {0.5f, -2.0f}}}) {
    GameObject& grid = scene().createObject("Grid");
    grid.transform().setLocalPosition(c.gridOffset);
    Tilemap& map = newMap("Walls", &grid);
    map.transform().setLocalPosition(c.mapOffset);
    // The offsets simply add up because neither object is rotated or scaled. In the last case the
    // origin is (-3 + 0.5, 1.25 - 2) = (-2.5, -0.75).
    const Vec2 origin = c.gridOffset + c.mapOffset;
    SCOPED_TRACE(testing::Message() << "origin " << origin.x << "," << origin.y);

    EXPECT_EQ(map.cellToWorld({4, 3, 0}), origin + Vec2(4, 3));
    // A centre lies half a cell up and right of the cell's corner, for negative cells too: -10 +
    // 0.5 = -9.5.
    EXPECT_EQ(map.getCellCenterWorld({-10, 5, 0}), origin + Vec2(-9.5f, 5.5f));
    EXPECT_EQ(map.worldToCell(origin + Vec2(4.0f, 3.0f)),
              (Vec3i{4, 3, 0}));  // the corner belongs to the cell
    EXPECT_EQ(map.worldToCell(origin + Vec2(4.99f, 3.01f)), (Vec3i{4, 3, 0}));
    // Truncation would give 0 and -7 here, putting points left of or below the origin into the
    // wrong cell.
    EXPECT_EQ(map.worldToCell(origin + Vec2(-0.01f, -7.5f)), (Vec3i{-1, -8, 0}));  // floor, not truncation
    // The round trip goes through the centre, half a cell from any edge, so a small rounding error
    // cannot tip it into a neighbour.
    for (Vec3i cell : {Vec3i{0, 0, 0}, Vec3i{-10, 5, 0}, Vec3i{20, -7, 0}})
      EXPECT_EQ(map.worldToCell(map.getCellCenterWorld(cell)), cell);
    scene().destroy(grid);
    // Running a frame lets the destroyed grid and its map go before the next case creates objects
    // with the same names.
    FrameLoop::runFrame(0.02f);
  }
}

TEST_F(TilemapTest, EveryChangeMovesTheVersionAndTellsTheListeners) {
  Tilemap& map = newMap();
  std::vector<Vec3i> told;
  // The listener writes to a local vector, while the map lives on in the scene until TearDown.
  // Removing it by its id further down ends that use before the vector is gone.
  int id = map.addChangeListener([&](Vec3i c) { told.push_back(c); });
  auto v0 = map.version();
  map.setTile({1, 1, 0}, wall);
  map.setFlags({1, 1, 0}, TileFlags{false, true});
  map.setFlags({1, 1, 0}, TileFlags{false, true});  // no change, no news
  map.removeTile({1, 1, 0});
  map.removeTile({1, 1, 0});  // already empty
  // Placing, flipping and removing count as one step each. The repeated setFlags() and the second
  // removeTile() change nothing, so they neither raise the version nor call the listener.
  EXPECT_EQ(map.version(), v0 + 3);
  EXPECT_EQ(told, (std::vector<Vec3i>{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}));

  map.removeChangeListener(id);
  map.setTile({2, 2, 0}, wall);
  EXPECT_EQ(told.size(), 3u);
}

TEST_F(TilemapTest, ATileThatAsksForItCreatesItsTemplateInTheCell) {
  GameObject& lamp = Resources::createTemplate("Props/Lamp");
  // The tag is set on the template before any tile is placed, so finding it on the created object
  // shows that it was copied from this template.
  lamp.tag = "Lamp";
  auto lampTile = std::make_shared<Tile>("lamp");
  lampTile->templatePath = "Props/Lamp";
  lampTile->instantiateOnPlace = true;
  auto markerTile = std::make_shared<Tile>("marker");
  markerTile->templatePath = "Props/Lamp";  // names a template but leaves creating it to others

  Tilemap& map = newMap();
  // The map is moved before the tile is placed, so the new object has to take the map's offset
  // into account.
  map.transform().setLocalPosition({0.0f, 10.0f});
  map.setTile({2, -3, 0}, lampTile);
  map.setTile({5, 5, 0}, markerTile);

  GameObject* made = map.getInstantiatedObject({2, -3, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->tag, "Lamp");
  EXPECT_EQ(made->parent(), &map.gameObject());
  // The object stands at the cell's centre: x = 2 + 0.5, y = 10 - 3 + 0.5.
  EXPECT_EQ(made->transform().position(), Vec2(2.5f, 7.5f));
  EXPECT_EQ(map.getInstantiatedObject({5, 5, 0}), nullptr);
  EXPECT_EQ(markerTile->objectTemplate(), &lamp);

  // The reference turns false once the object is destroyed, whereas the raw pointer could not be
  // tested after that.
  ObjectRef ref(made);
  map.removeTile({2, -3, 0});  // the object goes with its tile, at the end of the frame
  FrameLoop::runFrame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(TilemapTest, AMapCopiedFromATemplateCreatesItsTileObjectsWhenItEntersTheScene) {
  Resources::createTemplate("Props/Lamp");
  auto lampTile = std::make_shared<Tile>("lamp");
  lampTile->templatePath = "Props/Lamp";
  lampTile->instantiateOnPlace = true;
  GameObject& level = Resources::createTemplate("Levels/Tiny");
  level.addComponent<Tilemap>().setTile({1, 1, 0}, lampTile);
  EXPECT_EQ(level.getComponent<Tilemap>()->getInstantiatedObject({1, 1, 0}),
            nullptr);  // templates stay inert

  // The tile was placed while the map was still part of a template, so no setTile() call happens
  // in the scene. The copy has to create objects for the tiles it already holds when it enters.
  GameObject& copy = scene().instantiate(level);
  GameObject* made = copy.getComponent<Tilemap>()->getInstantiatedObject({1, 1, 0});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), Vec2(1.5f, 1.5f));
  // The lamp became a child of the copy, and the template stays without children, so further
  // copies would not carry a lamp twice.
  EXPECT_EQ(level.children().size(), 0u);
}

TEST_F(TilemapTest, TheColliderIsMadeOfTheSolidCellsAndFollowsChanges) {
  Tilemap& map = newMap();
  map.transform().setPosition({0.0f, 10.0f});
  map.setTile({0, 0, 0}, wall);
  map.setTile({1, 0, 0}, floor);
  // The collider is added after the first two tiles, so it must read what the map already holds as
  // well as follow later changes.
  auto& collider = map.gameObject().addComponent<TilemapCollider>();
  EXPECT_EQ(collider.cellCount(), 1u);
  EXPECT_TRUE(collider.hasCell({0, 0, 0}));
  EXPECT_FALSE(collider.hasCell({1, 0, 0}));

  map.setTile({-1, 2, 0}, wall);  // placed
  map.setTile({0, 0, 0}, floor);  // replaced by a tile that does not collide
  map.setTile({1, 0, 0}, wall);
  // The solid cells are now (-1, 2) and (1, 0). Cell (0, 0) dropped out although it still holds a
  // tile.
  EXPECT_EQ(collider.cellCount(), 2u);
  EXPECT_TRUE(collider.hasCell({-1, 2, 0}));
  EXPECT_TRUE(collider.hasCell({1, 0, 0}));

  // The physics world sees the cells where the map puts them in the world.
  EXPECT_EQ(Physics::overlapPoint({1.5f, 10.5f}), &collider);
  // With the map at y = 10, cell (-1, 2) covers x -1 to 0 and y 12 to 13, and this point is its
  // centre.
  EXPECT_EQ(Physics::overlapPoint({-0.5f, 12.5f}), &collider);
  EXPECT_EQ(Physics::overlapPoint({0.5f, 10.5f}), nullptr);
  map.removeTile({1, 0, 0});  // a block breaks
  // No frame is run after the removal, so the physics world must answer from the changed cells at
  // once.
  EXPECT_EQ(Physics::overlapPoint({1.5f, 10.5f}), nullptr);
}

TEST_F(TilemapTest, AColliderCopiedFromATemplateReadsItsOwnMap) {
  GameObject& level = Resources::createTemplate("Levels/Walled");
  level.addComponent<Tilemap>().setTile({3, 3, 0}, wall);
  level.addComponent<TilemapCollider>();
  // The copied collider must bind to the Tilemap on its own object. If it kept the template's map,
  // the removal below would not reach it.
  GameObject& copy = scene().instantiate(level);
  auto* collider = copy.getComponent<TilemapCollider>();
  EXPECT_TRUE(collider->hasCell({3, 3, 0}));
  copy.getComponent<Tilemap>()->removeTile({3, 3, 0});
  EXPECT_FALSE(collider->hasCell({3, 3, 0}));
  // The template's map still holds its tile at (3, 3), so the zero comes from the collider not
  // reading a map inside a template.
  EXPECT_TRUE(level.getComponent<TilemapCollider>()->cellCount() == 0u);  // the template is not followed
}

}  // namespace
