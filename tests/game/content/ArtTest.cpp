// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Resources.h"
#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/ContactSheet.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/LaterEnemyArt.h"
#include "game/content/art/PixelGrid.h"
#include "game/content/art/RegisterArt.h"
#include "game/persistence/DetonautSkins.h"

namespace game::content {
namespace {

using engine::Resources;
using engine::Sprite;

// What ArtPaths.h promises, as one table: every folder of frames with its frame count
// and size. `lastEmpty` marks animations that end on a blank frame (the object is
// gone); every other frame must show something.
struct Family {
  // Frames live at prefix/0, prefix/1 and so on, without gaps.
  std::string prefix;
  int frames;  // 0: a single sprite at `prefix` itself
  // Size in pixels of one frame, the same for the whole family.
  int w, h;
  bool lastEmpty = false;
};

// Builds the table from the name lists the art code shares, so a new direction, colour or skin
// extends it by itself. Frame counts and sizes are mostly written out here by hand, so a change to
// those in the art has to be repeated in this table.
std::vector<Family> promisedFamilies() {
  std::vector<Family> t;
  // The set of animations each hero-shaped figure has: players, evil detonauts and the black one.
  // Idle and Walk exist per direction, Death and Portal once, and Kick only for the two sides.
  // Families that only some of them have are added after the call.
  auto detonaut = [&](const std::string& p) {
    for (auto d : kDirs) {
      t.push_back({p + "/Idle/" + std::string(d), 1, 16, 24});
      t.push_back({p + "/Walk/" + std::string(d), 4, 16, 24});
    }
    t.push_back({p + "/Death", 7, 16, 24, true});
    t.push_back({p + "/Portal", 8, 16, 24, true});
    t.push_back({p + "/Kick/Right", 2, 16, 24});
    t.push_back({p + "/Kick/Left", 2, 16, 24});
  };
  for (auto f : kPlayerFolders) detonaut("Sprites/Players/" + std::string(f));
  for (auto d : kDetonautTypes) {
    detonaut("Sprites/Bosses/EvilDetonaut/" + std::string(d));
    t.push_back({"Sprites/Bosses/EvilDetonaut/" + std::string(d) + "/Rise", 4, 16, 24});
    t.push_back({"Sprites/Bosses/EvilDetonaut/" + std::string(d) + "/Spirit", 4, 16, 24});
  }
  t.push_back({"Sprites/Bosses/FireCross/Burn", 12, 16, 16});
  t.push_back({"Sprites/Bosses/FireCross/Dark", 12, 16, 16});
  detonaut("Sprites/Bosses/BlackDetonaut");
  t.push_back({"Sprites/Bosses/BlackDetonaut/Teleport", 6, 16, 24, true});
  t.push_back({"Sprites/Bosses/BlackDetonaut/ForceField", 4, 24, 24});
  t.push_back({"Sprites/Bosses/EvilDetonaut/FireSpirit/Walk", 4, 16, 24});
  t.push_back({"Sprites/Bosses/EvilDetonaut/FireSpirit/Rise", 4, 16, 24});
  t.push_back({"Sprites/Bosses/EvilDetonaut/FireBall/Fly", 2, 16, 16});
  t.push_back({"Sprites/Bosses/EvilDetonaut/FireBall/Burst", 4, 16, 16, true});

  // The walk length comes from the kind's own entry, so creatures may differ in it, while each has
  // a death of 5 frames that ends blank.
  auto enemy = [&](const EnemyKind& k) {
    std::string p = "Sprites/Enemies/" + std::string(k.name);
    for (auto d : kDirs) t.push_back({p + "/Walk/" + std::string(d), k.walkFrames, 16, 16});
    t.push_back({p + "/Death", 5, 16, 16, true});
  };
  for (const auto& k : kEnemyKinds) enemy(k);
  for (const auto& k : kLaterEnemyKinds) enemy(k);

  for (auto part : kArionParts) {
    std::string p = "Sprites/Bosses/Arion/" + std::string(part);
    for (auto col : kBossColours) {
      t.push_back({p + "/" + std::string(col) + "/Side", 2, 16, 16});
      t.push_back({p + "/" + std::string(col) + "/FrontBack", 2, 16, 16});
    }
    // Outside the colour loop: all colours of a part share one death animation. The bosses below
    // are arranged the same way.
    t.push_back({p + "/Death", 5, 16, 16, true});
  }
  for (auto col : kBossColours) {
    t.push_back({"Sprites/Bosses/Baburuzu/" + std::string(col) + "/Walk", 4, 24, 24});
    t.push_back({"Sprites/Bosses/Spidfire/" + std::string(col) + "/Walk", 4, 24, 24});
    for (auto d : kDirs)
      t.push_back({"Sprites/Bosses/WrapMan/" + std::string(col) + "/Walk/" + std::string(d), 3, 16, 24});
  }
  t.push_back({"Sprites/Bosses/Baburuzu/Death", 6, 24, 24, true});
  t.push_back({"Sprites/Bosses/Baburuzu/Bubble/Hatch", 4, 16, 16});
  t.push_back({"Sprites/Bosses/Baburuzu/Bubble/Walk", 2, 16, 16});
  t.push_back({"Sprites/Bosses/Baburuzu/Bubble/Death", 4, 16, 16, true});
  t.push_back({"Sprites/Bosses/Spidfire/Death", 6, 24, 24, true});
  t.push_back({"Sprites/Bosses/Spidfire/ForceField", 4, 24, 24});
  t.push_back({"Sprites/Bosses/WrapMan/Teleport", 6, 16, 24, true});
  t.push_back({"Sprites/Bosses/WrapMan/Death", 6, 16, 24, true});

  for (auto look : kBlockLooks) {
    std::string p = "Sprites/Blocks/" + std::string(look);
    t.push_back({p + "/Idle", 1, 16, 16});
    t.push_back({p + "/Break", 6, 16, 16, true});
    t.push_back({p + "/Hint", 2, 16, 16});
  }
  for (int s = 1; s <= kStageCount; ++s) {
    t.push_back({"Level Buttons/" + std::to_string(s) + "/block", 0, 16, 16});
    t.push_back({"Level Buttons/" + std::to_string(s) + "/destroy", 0, 16, 16});
    std::string p = "Sprites/Tiles/Stage" + std::to_string(s);
    t.push_back({p + "/Ground", 4, 16, 16});
    t.push_back({p + "/GroundShadow", 1, 16, 16});
    t.push_back({p + "/Wall", 1, 16, 16});
    t.push_back({p + "/Pillar", 1, 16, 16});
    t.push_back({p + "/Background", 1, 32, 32});
    t.push_back({p + "/Backdrop", 1, 160, 64});
  }
  t.push_back({"Sprites/Tiles/Stage3/Water", 4, 16, 16});
  // The frame number is part of the prefix and the count is 0, so this yields just the path
  // Lava/0, the same as a family of one frame would.
  t.push_back({"Sprites/Tiles/Stage5/Lava/0", 0, 16, 16});

  t.push_back({"Sprites/Bomb/Fuse", 4, 16, 16});
  t.push_back({"Sprites/Bomb/Remote", 4, 16, 16});
  t.push_back({"Sprites/Blast/Middle", 5, 16, 16});
  t.push_back({"Sprites/Blast/Arm/Horizontal", 5, 16, 16});
  t.push_back({"Sprites/Blast/Arm/Vertical", 5, 16, 16});
  for (auto d : kDirs) t.push_back({"Sprites/Blast/End/" + std::string(d), 5, 16, 16});
  for (auto k : kPowerUps) {
    t.push_back({"Sprites/PowerUps/" + std::string(k), 2, 16, 16});
    t.push_back({"Sprites/UI/PowerUpIcon/" + std::string(k), 0, 12, 12});
  }
  // Not marked as ending blank, unlike the breaking blocks, so its sixth frame must still show
  // something.
  t.push_back({"Sprites/PowerUps/Destroy", 6, 16, 16});
  t.push_back({"Sprites/Portal/Closed", 1, 16, 16});
  t.push_back({"Sprites/Portal/Opening", 4, 16, 16});
  t.push_back({"Sprites/Portal/Open", 4, 16, 16});
  t.push_back({"Sprites/Portal/Passing", 4, 16, 16});
  t.push_back({"Sprites/Coin", 6, 16, 16});
  t.push_back({"shop/coin", 0, 16, 16});
  t.push_back({"Sprites/Effects/Smoke", 5, 16, 16});
  t.push_back({"Sprites/Effects/Fire", 4, 16, 16});
  t.push_back({"Sprites/Effects/Splash", 4, 16, 16});
  t.push_back({"Sprites/Effects/Sparkle", 4, 16, 16});

  for (auto style : kPanelStyles)
    t.push_back({"Sprites/UI/Panel/" + std::string(style), 0, kPanelW, kPanelH});
  // Menu buttons reuse the block looks. The button states are single pictures, whereas Break is a
  // folder of 5 frames whose last one is blank.
  for (auto look : kBlockLooks) {
    for (auto state : kButtonStates)
      t.push_back({"Sprites/UI/Button/" + std::string(look) + "/" + std::string(state), 0, kMenuButtonW,
                   kMenuButtonH});
    t.push_back({"Sprites/UI/Button/" + std::string(look) + "/Break", 5, kMenuButtonW, kMenuButtonH, true});
  }
  t.push_back({"Sprites/UI/Joystick/Base", 0, kJoystickBase, kJoystickBase});
  t.push_back({"Sprites/UI/Joystick/Knob", 0, kJoystickKnob, kJoystickKnob});
  for (auto d : kDirs)
    for (auto state : {"Normal", "Pressed"})
      t.push_back({"Sprites/UI/Arrow/" + std::string(d) + "/" + state, 0, kArrowButton, kArrowButton});
  for (auto b : {"BombButton", "FireButton"})
    for (auto state : {"Normal", "Pressed"})
      t.push_back({"Sprites/UI/" + std::string(b) + "/" + state, 0, kActionButton, kActionButton});
  for (auto icon :
       {"Heart", "HeartEmpty", "Clock", "Star", "Check", "Lock", "Pause", "Close", "WheelPointer"})
    t.push_back({"Sprites/UI/" + std::string(icon), 0, kIcon, kIcon});
  t.push_back({"Sprites/UI/Logo", 0, kLogoW, kLogoH});
  t.push_back({"Sprites/UI/Wheel", 0, kWheel, kWheel});
  for (auto skin : kSkinNames)
    t.push_back({"Sprites/UI/SkinPreview/" + std::string(skin), 0, kSkinPreviewW, kSkinPreviewH});
  return t;
}

// What one path must deliver once the families are spread out into single sprites.
struct Promised {
  int w, h;
  // Stricter than it sounds: the size test demands that such a frame has no visible pixel at all.
  bool mayBeEmpty;
};

// Spreads each family into full paths. A death of 7 frames gives /0 to /6, and only /6 is marked
// blank. Being a map, it would merge two rows that name the same path, with the later row winning.
std::map<std::string, Promised> promisedPaths() {
  std::map<std::string, Promised> out;
  for (const auto& f : promisedFamilies()) {
    // The loop below does not run for a count of 0, so a single sprite gets exactly one entry,
    // without a number.
    if (f.frames == 0) out[f.prefix] = {f.w, f.h, false};
    for (int i = 0; i < f.frames; ++i)
      out[f.prefix + "/" + std::to_string(i)] = {f.w, f.h, f.lastEmpty && i == f.frames - 1};
  }
  return out;
}

// Counts pixels with any alpha above zero, so faint ones count too. Only the sprite's own
// rectangle is read, as its image can be a page shared with others. That rectangle must lie inside
// the image, which the caller has to check first.
int opaquePixels(const Sprite& s) {
  int n = 0;
  for (int y = s.y; y < s.y + s.h; ++y)
    for (int x = s.x; x < s.x + s.w; ++x)
      if (alpha(s.image->at(x, y)) > 0) ++n;
  return n;
}

class ArtTest : public ::testing::Test {
 protected:
  // Resources is shared by the whole test program, so it is emptied before registering; otherwise
  // leftovers of another test would show up as paths that are not in the table.
  void SetUp() override {
    Resources::clear();
    registerArt();
  }
  void TearDown() override { Resources::clear(); }
};

// Compares in both directions, so a picture that was dropped and one that was added without a
// table row are both reported. Both sides are put in normalised form first, since that is how the
// registered paths are listed.
TEST_F(ArtTest, RegisteredPathsAreExactlyThePromisedOnes) {
  auto promised = promisedPaths();
  std::set<std::string> registered;
  for (const auto& p : Resources::assetPaths<Sprite>()) registered.insert(p);
  for (const auto& [path, _] : promised)
    EXPECT_TRUE(registered.count(Resources::normalise(path))) << "missing " << path;
  std::set<std::string> promisedNormalised;
  for (const auto& [path, _] : promised) promisedNormalised.insert(Resources::normalise(path));
  for (const auto& path : registered)
    EXPECT_TRUE(promisedNormalised.count(path)) << "not in the table: " << path;
}

TEST_F(ArtTest, EverySpriteHasItsSizeAndShowsSomething) {
  for (const auto& [path, want] : promisedPaths()) {
    auto s = Resources::loadAsset<Sprite>(path);
    // The ASSERT lines guard the reads that follow: a null sprite, a null image or a rectangle
    // beyond the page ends the test here, before opaquePixels() touches the pixels. The EXPECT
    // lines let it go on to the other paths.
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, want.w) << path;
    EXPECT_EQ(s->h, want.h) << path;
    EXPECT_EQ(s->pixelsPerUnit, 16.0f) << path;
    ASSERT_NE(s->image, nullptr) << path;
    ASSERT_GE(s->x, 0) << path;
    ASSERT_GE(s->y, 0) << path;
    ASSERT_LE(s->x + s->w, s->image->width) << path;
    ASSERT_LE(s->y + s->h, s->image->height) << path;
    // A frame that should show something needs more than a twentieth of its area. For 16 x 16 that
    // is 256 / 20 = 12 in whole numbers, so at least 13 visible pixels.
    if (want.mayBeEmpty)
      EXPECT_EQ(opaquePixels(*s), 0) << path << " should end the animation blank";
    else
      EXPECT_GT(opaquePixels(*s), s->w * s->h / 20) << path << " is (nearly) empty";
  }
}

TEST_F(ArtTest, AnimationFramesComeBackInOrder) {
  auto frames = spriteFrames("Sprites/Players/DEFAULT1/Walk/Down");
  ASSERT_EQ(frames.size(), 4u);
  // Compares the sprite pointers, not the pixels: a frame list must hand out the very objects that
  // loading by path does.
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i],
              Resources::loadAsset<Sprite>("Sprites/Players/DEFAULT1/Walk/Down/" + std::to_string(i)));
  // An unknown folder gives an empty list rather than an error.
  EXPECT_TRUE(spriteFrames("Sprites/Players/Nobody/Walk/Down").empty());
}

TEST_F(ArtTest, HeroFoldersAreTheSkinMemberNames) {
  // The enum value is used as the index into kSkinNames, so both must keep the same order, and the
  // values must run from 0 without gaps. A skin inserted in only one of them shifts the names
  // after it and fails here.
  for (int v = 0; v < kDetonautSkinCount; ++v)
    EXPECT_EQ(kSkinNames[static_cast<std::size_t>(v)], skinName(static_cast<DetonautSkins>(v)));
  // The default skin's folder carries the player number.
  for (auto folder : {"DEFAULT1", "DEFAULT2", "YELLOW_DETONAUT", "BATMAN", "SUPERMAN"})
    EXPECT_NE(Resources::loadAsset<Sprite>("Sprites/Players/" + std::string(folder) + "/Idle/Down/0"),
              nullptr)
        << folder;
}

TEST_F(ArtTest, SkinsAndLooksAreTellApart) {
  // Pictures that must never be confused differ in most of their pixels.
  auto differing = [](const std::string& a, const std::string& b) {
    auto sa = Resources::loadAsset<Sprite>(a), sb = Resources::loadAsset<Sprite>(b);
    int n = 0;
    for (int y = 0; y < std::min(sa->h, sb->h); ++y)
      for (int x = 0; x < std::min(sa->w, sb->w); ++x)
        if (sa->image->at(sa->x + x, sa->y + y) != sb->image->at(sb->x + x, sb->y + y)) ++n;
    return n;
  };
  const std::string hero = "Sprites/Players/";
  // A hero frame has 16 x 24 = 384 pixels, so a little over a quarter of them must differ.
  EXPECT_GT(differing(hero + "DEFAULT1/Idle/Down/0", hero + "DEFAULT2/Idle/Down/0"), 100);
  for (int s = 1; s <= kStageCount; ++s) {
    std::string stage = std::to_string(s);
    // Blocks and pillars are 16 x 16, so 128 is half of the 256 pixels and more than half must
    // differ.
    EXPECT_GT(differing("Level Buttons/" + stage + "/block", "Sprites/Tiles/Stage" + stage + "/Pillar/0"),
              128)
        << "stage " << s << ": a breakable block looks like a pillar";
  }
}

TEST(ArtBookDrawing, PartsDrawnSideBySideMakeTheBookOneThreadDraws) {
  // The reference book: every unit of every part is run one after another into a single book. That
  // order decides the order of entries and the picture numbers, both of which drawArtBook() has to
  // reproduce.
  ArtBook alone;
  for (const auto& part : artParts())
    for (ArtUnit unit : part) unit(alone);
  const ArtBook book = drawArtBook();
  // Sizes are asserted before the loops, because the loops index both books with the same number.
  ASSERT_EQ(book.entries().size(), alone.entries().size());
  ASSERT_EQ(book.pictures().size(), alone.pictures().size());
  for (std::size_t i = 0; i < book.entries().size(); ++i) {
    ASSERT_EQ(book.entries()[i].path, alone.entries()[i].path);
    ASSERT_EQ(book.entries()[i].picture, alone.entries()[i].picture) << book.entries()[i].path;
  }
  for (std::size_t i = 0; i < book.pictures().size(); ++i)
    ASSERT_EQ(book.pictures()[i].pixels, alone.pictures()[i].pixels) << "picture " << i;
  // A path two parts both draw is still a fault.
  ArtBook a, b;
  // The two pictures are identical on purpose: append() must refuse the repeated path itself, not
  // merely a conflict in content.
  a.add("Sprites/UI/x", engine::Image(1, 1, 0xffu));
  b.add("Sprites/UI/x", engine::Image(1, 1, 0xffu));
  EXPECT_THROW(a.append(std::move(b)), ArtError);
}

// Each picture has its own colour and size, so a sprite that pointed at a neighbour's place on the
// page would be noticed when its pixels are compared with the source picture.
TEST(ArtBookPack, GroupsNeverShareAPageAndEverySpriteShowsItsOwnPixels) {
  ArtBook book;
  auto plain = [](std::uint32_t rgba, int w, int h) { return engine::Image(w, h, rgba); };
  book.add("Sprites/UI/a", plain(0x110000ffu, 4, 3));
  book.add("Sprites/Bosses/b", plain(0x220000ffu, 5, 5));
  book.add("Sprites/UI/c", plain(0x330000ffu, 2, 6));
  book.add("Sprites/Bosses/d", plain(0x440000ffu, 3, 2));
  book.alias("Sprites/UI/b-again", "Sprites/Bosses/b");  // its group is the first path's
  // Sorts by the start of the path: rfind with position 0 can match only at the very beginning.
  // Anything outside the bosses falls into the second group.
  const auto group = [](const std::string& path) {
    return path.rfind("Sprites/Bosses/", 0) == 0 ? std::string("bosses") : std::string();
  };
  // Packs the same book without and with groups, so the grouped round is known to differ because
  // of the groups.
  for (bool grouped : {false, true}) {
    auto sprites = grouped ? book.pack(64, group) : book.pack(64);
    ASSERT_EQ(sprites.size(), book.entries().size());
    std::map<std::string, const engine::Image*> pageOf;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      // Sprites come back in the order of the entries, aliases included, so index i belongs to the
      // same path in both. An alias has its own sprite but refers to the picture of the path it
      // repeats.
      const auto& s = *sprites[i];
      const engine::Image& drawn = book.pictures()[book.entries()[i].picture];
      ASSERT_EQ(s.w, drawn.width);
      ASSERT_EQ(s.h, drawn.height);
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) ASSERT_EQ(s.image->at(s.x + x, s.y + y), drawn.at(x, y)) << s.name;
      // Only the address is kept, to tell pages apart. It stays valid because the sprites of this
      // round outlive the map's use.
      pageOf[book.entries()[i].path] = s.image.get();
    }
    EXPECT_EQ(pageOf["Sprites/UI/a"], pageOf["Sprites/UI/c"]);
    EXPECT_EQ(pageOf["Sprites/Bosses/b"], pageOf["Sprites/Bosses/d"]);
    EXPECT_EQ(pageOf["Sprites/UI/b-again"], pageOf["Sprites/Bosses/b"]);
    // One check for both rounds: ungrouped, the UI and boss pictures must be on the same page;
    // grouped, they must not.
    EXPECT_EQ(pageOf["Sprites/UI/a"] != pageOf["Sprites/Bosses/b"], grouped);
  }
  // Packed once and dropped: the same pages and places, and the pictures give up their
  // pixels but keep their sizes.
  // Without pixels (a run that shows nothing), the same places on pages of the same sizes.
  const auto kept = book.pack(64, group);
  for (bool withPixels : {true, false}) {
    // Packing this way empties the pictures, so each round works on a copy and leaves the book
    // whole for the next one.
    ArtBook copy = book;
    const auto released = copy.packReleasing(64, group, withPixels);
    ASSERT_EQ(released.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      // The sprites are matched by index, so both ways of packing must also keep the same order.
      const auto &a = *kept[i], &b = *released[i];
      EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(b.x, b.y, b.w, b.h)) << a.name;
      EXPECT_EQ(std::tie(a.image->width, a.image->height), std::tie(b.image->width, b.image->height))
          << a.name;
      if (withPixels)
        EXPECT_EQ(a.image->pixels, b.image->pixels) << a.name;
      else
        EXPECT_TRUE(b.image->pixels.empty()) << a.name;
    }
    for (const auto& picture : copy.pictures()) {
      EXPECT_TRUE(picture.pixels.empty());
      EXPECT_GT(picture.width * picture.height, 0);
    }
  }
}

// Feeds broken sheets to drawSheet() and looks for the parts of the message an artist needs to
// find the mistake. Rows and columns count from 0: in the first sheet the 'q' stands in the second
// line, second place, and is reported as row 1, column 1.
TEST(PixelGridTest, FaultsNameTheSheetAndTheFault) {
  const Palette p("Test/Palette", {{'K', 0x000000ffu}});
  struct Case {
    const char* text;
    int w, h;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"KK\nKq\n", 2, 2, {"Test/Sheet", "Test/Palette", "'q'", "row 1", "column 1"}},
      {"KK\nK\n", 2, 2, {"Test/Sheet", "row 1", "1 pixels wide"}},
      {"KK\n", 2, 2, {"Test/Sheet", "1 rows"}},
      {"KK KK\nKK\n", 2, 2, {"Test/Sheet", "frames"}},
      {"", 2, 2, {"Test/Sheet", "no pixel rows"}},
  };
  for (const auto& c : cases) {
    try {
      drawSheet("Test/Sheet", p, c.text, c.w, c.h);
      // Reached only if drawSheet() accepted the sheet; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ArtError& e) {
      std::string msg = e.what();
      for (const auto& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg << " lacks " << m;
    }
  }
}

// The sheet holds two bands parted by a blank line, each with two 2 x 2 frames parted by a space,
// and is indented as it would be in source code. Reading goes left to right, then down, so the B
// that opens the second band is the first pixel of frame 2. A dot gives the value 0.
TEST(PixelGridTest, FramesSideBySideAndInBandsReadInOrder) {
  const Palette p("Test", {{'A', 0xff0000ffu}, {'B', 0x00ff00ffu}});
  auto frames = drawSheet("Test", p, "  A. .B\n  .. ..\n\n  B. ..\n  .. .A\n", 2, 2);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].at(0, 0), 0xff0000ffu);
  EXPECT_EQ(frames[0].at(1, 0), 0u);
  EXPECT_EQ(frames[1].at(1, 0), 0x00ff00ffu);
  EXPECT_EQ(frames[2].at(0, 0), 0x00ff00ffu);
  EXPECT_EQ(frames[3].at(1, 1), 0xff0000ffu);
}

// Run by hand to look at the art:
//   detonaut_tests --gtest_also_run_disabled_tests --gtest_filter='*ContactSheets*'
// then `convert /tmp/detonaut-art/players.ppm players.png` and open it.
TEST(ArtPreview, DISABLED_WriteContactSheets) {
  const std::string dir = "/tmp/detonaut-art";
  // The folder has to exist before the files are written; calling this again when it is already
  // there does no harm.
  std::filesystem::create_directories(dir);
  const ArtBook book = drawArtBook();
  // Each pair is the path prefix a sheet is made from and the name of its file, without the
  // ending.
  const std::pair<const char*, const char*> sheets[] = {{"Sprites/Players", "players"},
                                                        {"Sprites/Enemies", "enemies"},
                                                        {"Sprites/Bosses", "bosses"},
                                                        {"Sprites/Blocks", "blocks"},
                                                        {"Sprites/Tiles", "tiles"},
                                                        {"Sprites/UI", "ui"},
                                                        {"Sprites/", "all"}};
  for (auto [prefix, name] : sheets)
    EXPECT_TRUE(writePpm(contactSheet(book, prefix, 3), dir + "/" + name + ".ppm"));
  for (int s = 1; s <= kStageCount; ++s)
    EXPECT_TRUE(writePpm(mockLevel(book, s, 3), dir + "/stage" + std::to_string(s) + ".ppm"));
}

}  // namespace
}  // namespace game::content
