// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Tiled maps as Tiled saves them, and refusing broken ones with a message
// that names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tilemap/TiledMapLoader.h"
#include "engine/tilemap/Tilemap.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// Loads Tiled maps from fixture files, from JSON text and from files written on the spot, and
// checks both the parsed map and the grid of game objects built from it. Data goes from text to
// layers of tiles with flip flags, then through createGrid into Tilemap components in the active
// scene. Refusals are tested by catching TiledMapError and searching its message. Scenes, the
// frame loop and registered resources are shared by the whole process, so the fixture resets them
// around a test.
const std::string kMaps = std::string(DETONAUT_TEST_FIXTURES) + "/maps/";

// The reset comes before the empty scene is loaded, because that scene is what scene() returns and
// createGrid fills. Clearing Resources keeps a template or asset registered by one test from being
// found by the next.
class TiledMapLoaderTest : public ::testing::Test {
 protected:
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
};

// The fixture: 5 x 4 cells; "Ground" all grass; "Walls" (inside a group) a ring of
// walls with a start marker, a horizontally flipped brick, a slime, a wall flipped
// vertically and diagonally, and a lamp, from an embedded and an external tileset.
TEST_F(TiledMapLoaderTest, ATwoTilesetMapWithFlippedTilesLoads) {
  TiledMap map = TiledMapLoader::load(kMaps + "two_tilesets.tmj");
  EXPECT_EQ(map.width, 5);
  EXPECT_EQ(map.height, 4);
  ASSERT_EQ(map.layers.size(), 2u);  // the object layer carries nothing for the grid
  EXPECT_EQ(map.layers[0].name, "Ground");
  EXPECT_EQ(map.layers[1].name, "Walls");

  // The grid has a child object per layer, named after it, and the layer's tiles sit in that
  // child's Tilemap. "Walls" is a direct child although the file keeps it inside a group.
  GameObject& grid = map.createGrid(scene());
  Tilemap* walls = grid.findChild("Walls")->getComponent<Tilemap>();
  Tilemap* ground = grid.findChild("Ground")->getComponent<Tilemap>();
  ASSERT_TRUE(walls && ground);

  // Left outer edge on x = -10, top outer edge on y = 6: row 0 is y 5, column 0 is x -10.
  EXPECT_EQ(walls->cellBounds(), (CellBounds{{-10, 2, 0}, {5, 4, 1}}));
  EXPECT_EQ(ground->cellBounds(), (CellBounds{{-10, 2, 0}, {5, 4, 1}}));
  // Bounds cover the 5 x 4 cells, but only cells with a tile are counted: "Ground" fills all 20,
  // "Walls" leaves two empty.
  EXPECT_EQ(walls->tileCount(), 18);
  EXPECT_EQ(ground->tileCount(), 20);

  // One cell and what it should hold. Map column c and row r become x = c - 10 and y = 5 - r, so
  // column 2 of row 1 is {-8, 4, 0}.
  struct Expect {
    Vec3i cell;
    const char* name;  // "" for an empty cell
    TileFlags flags;
    TileColliderType collider;
  };
  const auto grid_ = TileColliderType::Grid;
  const auto none = TileColliderType::None;
  for (const Expect& e : {
           Expect{{-10, 5, 0}, "wall", {}, grid_},                          // row 0, column 0
           Expect{{-9, 4, 0}, "noRespBlock", {}, none},                     // external tileset, firstgid 5
           Expect{{-8, 4, 0}, "brick", {true, false, false, false}, none},  // flipped horizontally
           Expect{{-7, 4, 0}, "", {}, none},                                // gid 0
           Expect{{-9, 3, 0}, "slime", {}, none},
           Expect{
               {-7, 3, 0}, "wall", {false, true, true, false}, grid_},  // vertical + diagonal, same tile id
           Expect{{-7, 2, 0}, "lamp", {}, none},
       }) {
    SCOPED_TRACE(e.name);
    auto t = walls->getTile(e.cell);
    // An empty name marks a cell that must have no tile; it is checked by itself, as there is no
    // tile whose other fields could be read.
    if (!*e.name) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, e.name);
    // Flags are asked of the map by cell, not of the tile, because cells with different flips can
    // share one tile object.
    EXPECT_EQ(walls->getFlags(e.cell), e.flags);
    EXPECT_EQ(t->colliderType, e.collider);
  }
  // Cells of one gid share one tile, whatever their flips.
  EXPECT_EQ(walls->getTile({-7, 3, 0}), walls->getTile({-10, 5, 0}));
  // The tileset's "collider" is the default its grass tile overrides.
  EXPECT_EQ(ground->getTile({-8, 3, 0})->name, "grass");
  EXPECT_EQ(ground->getTile({-8, 3, 0})->colliderType, TileColliderType::None);
}

TEST_F(TiledMapLoaderTest, PropertiesOfTheMapAndItsTilesKeepTheirValues) {
  TiledMap map = TiledMapLoader::load(kMaps + "two_tilesets.tmj");
  EXPECT_TRUE(map.properties.getBool("isBossLevel"));
  EXPECT_EQ(map.properties.getInt("level"), 3);
  EXPECT_DOUBLE_EQ(map.properties.getFloat("speed"), 1.5);
  EXPECT_DOUBLE_EQ(map.properties.getFloat("level"), 3.0);  // an int reads as a float too
  EXPECT_EQ(map.properties.getString("enemyWhenTimeEnd"), "Enemy/Slime");
  EXPECT_EQ(map.properties.getInt("isBossLevel", -1), -1);  // wrong type: the fallback
  EXPECT_FALSE(map.properties.has("missing"));

  auto slime = map.tile(7);
  ASSERT_NE(slime, nullptr);
  // The tile hands out its properties as text, whatever their type in the file, while the map's
  // properties are read through typed getters.
  EXPECT_EQ(slime->property("speed"), "0.25");
  EXPECT_EQ(slime->property("template"), "Enemy/Slime");
  EXPECT_EQ(map.tileDescs.at(7).className, "enemy");
  EXPECT_EQ(map.tile(0x80000006u), map.tile(6));  // flip bits are not part of the id

  // Picture rectangles, for a renderer that cuts tiles from the tileset image:
  // the external tileset has margin 1, spacing 1, two columns, images beside it.
  const TiledTileDesc& brick = map.tileDescs.at(6);
  EXPECT_EQ(brick.tilesetName, "objects");
  // The external tileset starts at id 5, so id 6 is its tile 1, counted from zero.
  EXPECT_EQ(brick.localId, 1);
  // Both sides need the same spelling of the path, so the expected one is normalised, which
  // removes doubled slashes and dot segments.
  EXPECT_EQ(brick.imagePath, fs::path(kMaps + "art/objects.png").lexically_normal().string());
  // Tile 1 is in the second column: margin 1 plus one step of 16 + 1 gives x = 18, and the first
  // row leaves y at the margin, 1.
  EXPECT_EQ(brick.x, 18);
  EXPECT_EQ(brick.y, 1);
  EXPECT_EQ(brick.width, 16);
  const TiledTileDesc& lamp = map.tileDescs.at(8);
  // Id 8 is local tile 3, which with two columns is column 1 of row 1, so x and y are both 1 + 17
  // = 18.
  EXPECT_EQ(lamp.x, 18);
  EXPECT_EQ(lamp.y, 18);
}

TEST_F(TiledMapLoaderTest, ObjectTilesGiveTheirTemplateAndMarkersAreFoundByName) {
  TiledMap map = TiledMapLoader::load(kMaps + "two_tilesets.tmj");
  GameObject& brick = Resources::createTemplate("Blocks/Brick");  // registered after loading: still found
  brick.tag = "Destructible Block";
  GameObject& lamp = Resources::createTemplate("Props/Lamp");

  GameObject& grid =
      map.createGrid(scene(), "Grid", nullptr, [](GameObject& o, Tilemap&, const TiledLayer& l) {
        // The callback receives the layer's object, its Tilemap and the parsed layer, so a caller
        // can set up the object by layer name, as done here with the tag.
        o.tag = l.name == "Ground" ? "Ground" : "Untagged";
      });
  Tilemap* walls = grid.findChild("Walls")->getComponent<Tilemap>();
  EXPECT_EQ(grid.findChild("Ground")->tag, "Ground");

  // The tile holds a template path that is looked up when asked for, which is why a template
  // registered after loading is found and an unregistered one gives null.
  EXPECT_EQ(walls->getTile({-8, 4, 0})->objectTemplate(), &brick);
  EXPECT_TRUE(walls->getTile({-8, 4, 0})->isObjectTile());
  EXPECT_EQ(walls->getTile({-9, 3, 0})->objectTemplate(), nullptr);  // "Enemy/Slime" is not registered
  EXPECT_FALSE(walls->getTile({-10, 5, 0})->isObjectTile());

  // Only the lamp ("instantiate": true) has the map create its object.
  EXPECT_EQ(walls->getInstantiatedObject({-8, 4, 0}), nullptr);
  ASSERT_NE(walls->getInstantiatedObject({-7, 2, 0}), nullptr);
  // Compared by name, since the object in the cell is a copy made from the template and not the
  // template itself.
  EXPECT_EQ(walls->getInstantiatedObject({-7, 2, 0})->name, lamp.name);

  std::vector<Vec3i> markers;
  // Shows how a level finds its markers: walk the filled cells and compare tile names, then use
  // the cell as the position.
  for (Vec3i c : walls->cells())
    if (walls->getTile(c)->name == "noRespBlock") markers.push_back(c);
  EXPECT_EQ(markers, (std::vector<Vec3i>{{-9, 4, 0}}));
}

TEST_F(TiledMapLoaderTest, TheLoaderCanMakeTilesOfItsCallersType) {
  // Adds no members; its type alone shows which tiles came from the factory. It copies the tile it
  // is given, so the filled-in values carry over.
  struct Marked : Tile {
    explicit Marked(const Tile& t) : Tile(t) {}
  };
  TiledMapLoader::Options options;
  // Gets the finished tile as base and may return it unchanged or put another in its place. Here
  // tiles without a template path stay as they are, and the others become Marked.
  options.tileFactory = [](const TiledTileDesc& d, std::shared_ptr<Tile> base) -> std::shared_ptr<Tile> {
    if (base->templatePath.empty()) return base;
    return std::make_shared<Marked>(*base);
  };
  auto sprite = std::make_shared<Sprite>();
  // Asked for a tile's picture; null leaves the tile without a sprite, as for id 1 below.
  options.spriteResolver = [&](const TiledTileDesc& d) -> std::shared_ptr<const Sprite> {
    return d.name == "wall" ? sprite : nullptr;
  };
  TiledMap map = TiledMapLoader::load(kMaps + "two_tilesets.tmj", options);
  // Id 6 is the brick, which has a template and is therefore replaced; id 2 is the wall, which has
  // none and keeps the base type.
  EXPECT_NE(std::dynamic_pointer_cast<Marked>(map.tile(6)), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Marked>(map.tile(2)), nullptr);
  EXPECT_EQ(map.tile(6)->name, "brick");  // the factory got the filled-in tile
  EXPECT_EQ(map.tile(2)->sprite, sprite);
  EXPECT_EQ(map.tile(1)->sprite, nullptr);
}

TEST_F(TiledMapLoaderTest, DefaultSpritesComeFromRegisteredAssets) {
  auto sprite = std::make_shared<Sprite>();
  Resources::registerAsset<Sprite>("Tiles/Stone", sprite);
  std::string text =
      R"({"type":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16,
    "tilesets":[{"firstgid":1,"name":"t","tilecount":2,"columns":2,"tilewidth":16,"tileheight":16,"image":"t.png",
      "tiles":[{"id":0,"properties":[{"name":"sprite","type":"string","value":"Tiles/Stone"}]}]}],
    "layers":[{"type":"tilelayer","name":"Walls","width":2,"height":1,"data":[1,2]}]})";
  // parse() takes the text, the file name to use in messages, the folder for relative paths and
  // the options. No resolver is set here, so the "sprite" property is looked up among the
  // registered assets.
  TiledMap map = TiledMapLoader::parse(text, "stone.tmj", ".", {});
  // Id 1 is local tile 0, which names the asset. Tile 1 of the tileset has no entry of its own, so
  // id 2 has no sprite.
  EXPECT_EQ(map.tile(1)->sprite, sprite);
  EXPECT_EQ(map.tile(2)->sprite, nullptr);
}

// The same layer written in each of the forms Tiled saves: every one gives the same cells.
TEST_F(TiledMapLoaderTest, ArrayCsvAndBase64LayerDataReadAlike) {
  // The text stops inside the layer object, and an entry of forms completes it, so the cases
  // differ in nothing but how the ids are written.
  const std::string head = R"({"type":"map","orientation":"orthogonal","width":3,"height":2,"tilewidth":16,
    "tileheight":16,"tilesets":[{"firstgid":1,"name":"t","tilecount":4,"columns":4,"tilewidth":16,
    "tileheight":16,"image":"t.png"}],"layers":[{"type":"tilelayer","name":"Walls","width":3,"height":2,)";
  // gids 1, 0, 2|H / 4, 3|V|D, 1
  const std::string forms[] = {
      R"("data":[1,0,2147483650,4,1610612739,1]}]})",
      R"("encoding":"csv","data":"1,0,2147483650,\n4,1610612739,1"}]})",
      R"("encoding":"base64","compression":"","data":"AQAAAAAAAAACAACABAAAAAMAAGABAAAA"}]})",
  };
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    TiledMap map = TiledMapLoader::parse(head + form, "forms.tmj", ".", {});
    const TiledLayer& l = map.layer("Walls");
    // Of the six cells one holds id 0 and is left out of the list, so an index into tiles is not a
    // cell number: index 1 is already column 2.
    ASSERT_EQ(l.tiles.size(), 5u);
    // 2147483650 is 0x80000000 + 2. The top bit means a horizontal flip and is taken off before
    // the id is stored.
    EXPECT_EQ(l.tiles[1].gid, 2u);
    EXPECT_EQ(l.tiles[1].column, 2);
    EXPECT_EQ(l.tiles[1].row, 0);
    EXPECT_TRUE(l.tiles[1].flags.flipX);
    EXPECT_EQ(l.tiles[3].gid, 3u);
    // 1610612739 is 0x60000000 + 3: the vertical and diagonal bits are set, the horizontal one is
    // not.
    EXPECT_EQ(l.tiles[3].flags, (TileFlags{false, true, true, false}));
    // This is the fifth cell, column 1 of row 1, hence x = 1 - 10 = -9 and y = 5 - 1 = 4.
    EXPECT_EQ(map.cellOf(l.tiles[3].column, l.tiles[3].row), (Vec3i{-9, 4, 0}));
  }
}

TEST_F(TiledMapLoaderTest, InfiniteMapsReadTheirChunks) {
  std::string text = R"({"type":"map","orientation":"orthogonal","infinite":true,"width":2,"height":2,
    "tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,"name":"t","tilecount":1,"columns":1,
    "tilewidth":16,"tileheight":16,"image":"t.png"}],
    "layers":[{"type":"tilelayer","name":"Walls","startx":-16,"starty":0,"width":32,"height":16,
      "chunks":[{"x":-16,"y":0,"width":2,"height":1,"data":[0,1]},{"x":0,"y":3,"width":1,"height":1,"data":[1]}]}]})";
  TiledMap map = TiledMapLoader::parse(text, "endless.tmj", ".", {});
  const TiledLayer& l = map.layer("Walls");
  ASSERT_EQ(l.tiles.size(), 2u);
  // The first chunk starts at column -16 and its second cell is filled, so the column is -15 and x
  // = -25. The columns are relative to the map, not to the chunk, and may be negative.
  EXPECT_EQ(map.cellOf(l.tiles[0].column, l.tiles[0].row), (Vec3i{-25, 5, 0}));
  // The second chunk starts at column 0, row 3, giving x = -10 and y = 5 - 3 = 2. Row 3 lies
  // outside the declared height of 2, which does not limit an infinite map.
  EXPECT_EQ(map.cellOf(l.tiles[1].column, l.tiles[1].row), (Vec3i{-10, 2, 0}));
}

// Owns a folder for the length of a scope. Its name joins the test run's seed and the object's own
// address, so two of these alive together in one process do not share a folder.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("detonaut-tiled-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // Uses the error code overload, since an exception leaving a destructor would end the process.
    fs::remove_all(path_, ec);
  }
  std::string write(const std::string& name, const std::string& text) const {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before its path is returned. An earlier file of the same name is replaced.
    std::ofstream(path_ / name) << text;
    return (path_ / name).string();
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Broken files: each gives a TiledMapError whose message names the file and says what is wrong.
TEST_F(TiledMapLoaderTest, BrokenFilesAreRefusedWithAMessageNamingTheFile) {
  // Two tiles starting at id 1, so 1 and 2 are valid and 3 is the first id past the end.
  const std::string tileset =
      R"({"firstgid":1,"name":"t","tilecount":2,"columns":2,"tilewidth":16,"tileheight":16,"image":"t.png"})";
  // Builds a 2 x 1 map that is sound except for the part under test: the layer text supplies the
  // data and its encoding, and sets, when given, replaces the default tileset.
  auto mapWith = [&](const std::string& layer, const std::string& sets = "") {
    return R"({"type":"map","orientation":"orthogonal","width":2,"height":1,"tilewidth":16,"tileheight":16,"tilesets":[)" +
           (sets.empty() ? tileset : sets) +
           R"(],"layers":[{"type":"tilelayer","name":"Walls","width":2,"height":1,)" + layer + "}]}";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* expected;  // part of the message
  };
  // Several cases sit just past a limit: one id where 2 x 1 cells need two, id 3 in a tileset that
  // ends at 2, id 1 below a tileset that starts at 2, and width 257 where 256 is the most. Others,
  // such as 1e999, nesting of 200 levels or a declared 100000 x 100000 layer, lie far beyond it.
  const Case cases[] = {
      {"truncated JSON", R"({"type":"map","width":)", "not valid JSON"},
      {"number beyond a double", R"({"type":"map","width":1e999})", "not valid JSON"},
      {"not a map", R"({"type":"tileset","name":"t"})", "is not a Tiled map"},
      {"no layers", R"({"type":"map","width":1,"height":1})", "has no \"layers\""},
      {"isometric", R"({"type":"map","orientation":"isometric","width":1,"height":1,"layers":[]})",
       "isometric"},
      {"zlib data", mapWith(R"("encoding":"base64","compression":"zlib","data":"eJw=")"), "zlib-compressed"},
      {"gzip data", mapWith(R"("encoding":"base64","compression":"gzip","data":"H4s=")"),
       "Base64 (uncompressed)"},
      {"short data", mapWith(R"("data":[1])"), "has 1 tile ids, expected 2"},
      {"bad id", mapWith(R"("data":[1,-4])"), "out of range"},
      {"text in data", mapWith(R"("data":[1,"x"])"), "not a tile id"},
      {"bad base64", mapWith(R"("encoding":"base64","data":"AQ*AAAAA")"), "not valid base64"},
      {"gid beyond tileset", mapWith(R"("data":[1,3])"), "tile id 3 is not a tile of tileset \"t\""},
      {"gid below every tileset",
       mapWith(R"("data":[1,0])", R"({"firstgid":2,"name":"t","tilecount":2,"columns":2,"image":"t.png"})"),
       "belongs to no tileset"},
      {"missing external tileset", mapWith(R"("data":[1,0])", R"({"firstgid":1,"source":"nowhere.tsj"})"),
       "nowhere.tsj: cannot open file"},
      {"XML tileset", mapWith(R"("data":[1,0])", R"({"firstgid":1,"source":"old.tsx"})"),
       "export it as JSON"},
      {"bad collider",
       mapWith(
           R"("data":[1,0])",
           R"({"firstgid":1,"name":"t","tilecount":1,"columns":1,"image":"t.png","tiles":[{"id":0,"properties":[{"name":"collider","type":"string","value":"Box"}]}]})"),
       "\"collider\" must be"},
      {"property of wrong type",
       R"({"type":"map","width":1,"height":1,"layers":[],"properties":[{"name":"isBossLevel","type":"bool","value":"yes"}]})",
       "should be a bool"},
      // Sizes are checked against the header before any tile id is read.
      {"no cells", R"({"type":"map","width":0,"height":0,"layers":[]})",
       "0 x 0 cells; a level needs at least one"},
      {"declared far too big",
       R"({"type":"map","width":10000,"height":10000,"layers":[{"type":"tilelayer","name":"Walls","width":10000,"height":10000,"data":[1]}]})",
       "10000 x 10000 cells, more than a level holds (at most 256 x 256)"},
      {"just too wide", R"({"type":"map","width":257,"height":1,"layers":[]})", "257 x 1 cells, more than"},
      {"layer bigger than its map",
       R"({"type":"map","width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","width":3,"height":1,"data":[1,0,1]}]})",
       "layer \"Walls\" is 3 x 1 cells but the map is 2 x 1"},
      {"layer declared far too big",
       R"({"type":"map","width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","width":100000,"height":100000,"data":[1]}]})",
       "is 100000 x 100000 cells but the map is 2 x 1"},
      {"tile width 0", R"({"type":"map","width":2,"height":1,"tilewidth":0,"tileheight":16,"layers":[]})",
       "\"tilewidth\" is 0"},
      {"infinite without chunks",
       R"({"type":"map","infinite":true,"width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","width":2,"height":1,"data":[1,0]}]})",
       "an infinite map's layer has no \"chunks\""},
      {"chunks far apart",
       R"({"type":"map","infinite":true,"width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","chunks":[{"x":0,"y":0,"width":1,"height":1,"data":[1]},{"x":900000,"y":0,"width":1,"height":1,"data":[1]}]}]})",
       "its chunks span more than a level holds"},
      {"chunk far too big",
       R"({"type":"map","infinite":true,"width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","chunks":[{"x":0,"y":0,"width":4096,"height":4096,"data":[1]}]}]})",
       "its chunks span more than a level holds"},
      {"nested too deep", std::string(200, '[') + std::string(200, ']'), "nests deeper than 64 levels"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.write("level.tmj", c.text);
    try {
      TiledMapLoader::load(path);
      // Reached when nothing was thrown. Without this line, a broken file that loaded would pass
      // unnoticed, because the checks are in the handler.
      ADD_FAILURE() << "loaded";
    } catch (const TiledMapError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
      // Looks for the folder and not for level.tmj, because with an external tileset the message
      // names the tileset's file, which is resolved in the same folder.
      EXPECT_NE(message.find(dir.path().string()), std::string::npos) << message;
    }
  }
}

// A tileset that names something other than a file: read whole, a device never ends and a
// pipe without a writer never answers.
TEST_F(TiledMapLoaderTest, TilesetsThatAreNoFilesAreRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = (dir.path() / "pipe.tsj").string();
  // Nobody opens this pipe for writing, so a plain open for reading would block. The loader has to
  // find out what kind of file it is before reading it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string source;
    std::string expected;
  };
  // The two sources also cover both kinds of path: one is absolute, the other is relative to the
  // map's folder.
  const std::vector<Case> cases = {
      {"/dev/zero", "/dev/zero: cannot open file (it is a device, not a file)"},
      {"pipe.tsj", "pipe.tsj: cannot open file (it is a pipe, not a file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string path =
        dir.write("level.tmj", R"({"type":"map","width":1,"height":1,"tilesets":[{"firstgid":1,"source":")" +
                                   c.source + R"("}],"layers":[]})");
    try {
      TiledMapLoader::load(path);
      ADD_FAILURE() << "loaded";
    } catch (const TiledMapError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(TiledMapLoaderTest, NamesFromTheFileAreCutShortInTheMessage) {
  const std::string name(10'000, 'P');
  try {
    TiledMapLoader::parse(R"({"type":"map","width":1,"height":1,"layers":[],"properties":[{"name":")" + name +
                              R"(","type":"bool","value":"yes"}]})",
                          "long.tmj", ".", {});
    ADD_FAILURE() << "loaded";
  } catch (const TiledMapError& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the very start, so this tests for a prefix: the file
    // name and the start of the property name must survive the cut.
    EXPECT_EQ(message.rfind("long.tmj: map property \"PPP", 0), 0u) << message.substr(0, 100);
    // The name alone has 10000 characters, so a message below 1100 bytes shows that it was
    // shortened.
    EXPECT_LT(message.size(), 1100u);
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes of the message are
    // compared.
    EXPECT_EQ(message.substr(message.size() - 3), "\u2026");
  }
}

// Big files are made here, in the test's own folder, rather than kept in the repository.
TEST_F(TiledMapLoaderTest, OversizedFilesAreRefusedBeforeTheyAreParsed) {
  TempDir dir;
  // The header breaks the 256 x 256 limit as well, so getting the message about megabytes shows
  // that the file's size was checked first.
  const std::string head = R"({"type":"map","width":4096,"height":4096,"layers":[{"type":"tilelayer",)"
                           R"("name":"Walls","width":4096,"height":4096,"data":[)";
  // Blanks stand in for the ids: the size alone refuses it.
  const std::string text = head + std::string(17u * 1024u * 1024u, ' ') + "0]}]}";
  const std::string path = dir.write("huge.tmj", text);
  try {
    TiledMapLoader::load(path);
    ADD_FAILURE() << "loaded";
  } catch (const TiledMapError& e) {
    EXPECT_NE(std::string(e.what()).find("is 17 MB; level files are at most 16 MB"), std::string::npos)
        << e.what();
  }

  // Within the byte limit, but more values than any level has.
  std::string many = R"({"type":"map","width":1,"height":1,"layers":[],"padding":[)";
  many.reserve(many.size() + 2 * 1'000'002u + 2);
  // Adds 1000001 zeros, and the closing text adds one more. At two bytes a value this is about 2
  // MB, well under the 16 MB limit, so it is the count that refuses the text.
  for (int i = 0; i < 1'000'001; ++i) many.append("0,", 2);
  many += "0]}";
  try {
    TiledMapLoader::parse(many, "many.tmj", ".", {});
    ADD_FAILURE() << "loaded";
  } catch (const TiledMapError& e) {
    EXPECT_NE(std::string(e.what()).find("many.tmj: holds more than 1000000 values"), std::string::npos)
        << e.what();
  }
}

TEST_F(TiledMapLoaderTest, TheLargestLevelLoads) {
  std::string data;
  // Every seventh cell, starting with cell 0, holds a tile; the rest are empty, so the level has
  // its full size with far fewer tiles than cells.
  for (int i = 0; i < 256 * 256; ++i) data += i % 7 == 0 ? "1," : "0,";
  // Removes the comma after the last id, which JSON does not allow before the closing bracket.
  data.pop_back();
  const std::string text =
      R"({"type":"map","width":256,"height":256,"tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,)"
      R"("name":"t","tilecount":1,"columns":1,"tilewidth":16,"tileheight":16,"image":"t.png"}],)"
      R"("layers":[{"type":"tilelayer","name":"Walls","width":256,"height":256,"data":[)" +
      data + "]}]}";
  TiledMap map = TiledMapLoader::parse(text, "largest.tmj", ".", {});
  EXPECT_EQ(map.width, 256);
  // Adding 6 before dividing rounds up: 65536 / 7 is a little over 9362, and since cell 0 counts,
  // there are 9363 tiles.
  EXPECT_EQ(map.layer("Walls").tiles.size(), static_cast<std::size_t>((256 * 256 + 6) / 7));
}

TEST_F(TiledMapLoaderTest, AMissingFileOrLayerIsNamed) {
  TempDir dir;
  const std::string missing = (dir.path() / "no-such-level.tmj").string();
  try {
    TiledMapLoader::load(missing);
    ADD_FAILURE() << "loaded";
  } catch (const TiledMapError& e) {
    // The error also carries the path by itself, exactly as it was passed in, so a caller need not
    // take it out of the message.
    EXPECT_EQ(e.file(), missing);
    EXPECT_NE(std::string(e.what()).find(missing + ": cannot open file"), std::string::npos) << e.what();
  }
  EXPECT_THROW(TiledMapLoader::load(dir.path().string()), TiledMapError);  // a directory

  TiledMap map = TiledMapLoader::load(kMaps + "two_tilesets.tmj");
  // findLayer answers a missing layer with null, for layers a level may do without; layer()
  // throws, for those it needs.
  EXPECT_EQ(map.findLayer("Water"), nullptr);
  try {
    map.layer("Water");
    ADD_FAILURE() << "found";
  } catch (const TiledMapError& e) {
    // The map remembers which file it came from, so an error raised long after loading can still
    // name it.
    EXPECT_NE(std::string(e.what()).find("two_tilesets.tmj: has no tile layer named \"Water\""),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
