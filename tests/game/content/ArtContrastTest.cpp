// SPDX-License-Identifier: GPL-3.0-or-later
// Every stage look reads at a glance: each creature, the bomb, each power-up, the hero and
// the breakable blocks stand apart from the floor, and the blocks from the walls, by the
// contrast figure the art preview prints (art-preview contrast).
#include <gtest/gtest.h>

#include <string>

#include "engine/app/AssetPaths.h"
#include "game/content/art/ArtContrast.h"
#include "game/content/art/Colours.h"
#include "game/content/art/RegisterArt.h"

namespace game::content {
namespace {

TEST(ArtContrast, EveryPairOfEveryStageLookStandsApart) {
  const ArtBook book = drawArtBook();
  for (int stage = 1; stage <= 8; ++stage) {
    const StageLook look = stageLook(engine::app::assetPath("levels"), stage);
    EXPECT_FALSE(look.floors.empty()) << stage;
    EXPECT_FALSE(look.blocks.empty()) << stage;
    EXPECT_FALSE(look.creatures.empty()) << stage;
    const auto pairs = stageContrast(book, look);
    EXPECT_GT(pairs.size(), look.creatures.size()) << stage;
    for (const ContrastPair& pair : pairs)
      EXPECT_TRUE(pair.passes()) << "Stage " << stage << ": " << pair.front << " over " << pair.back << " "
                                 << pair.contrast << " (at least " << kMinimumContrast << ")";
  }
}

TEST(ArtContrast, TheFigureTellsLikeColoursFromUnlikeOnes) {
  // A slime in the art's greens on the meadow's former grass, the same slime on sand, and
  // a picture over itself.
  ArtBook book;
  engine::Image slime(16, 16, 0);
  for (int y = 4; y < 16; ++y)
    for (int x = 2; x < 14; ++x)
      slime.set(x, y, x == 2 || y == 15 ? colours::kInk : y < 10 ? colours::kGreen : colours::kForest);
  book.add("slime", slime);
  book.add("grass", engine::Image(16, 16, rgb(0x6cbc58)));
  book.add("sand", engine::Image(16, 16, colours::kSand));
  EXPECT_LT(contrastBetween(book, {"slime"}, {"grass"}), kMinimumContrast);
  EXPECT_GT(contrastBetween(book, {"slime"}, {"sand"}), 2 * kMinimumContrast);
  EXPECT_NEAR(contrastBetween(book, {"grass"}, {"grass"}), 0.0, 1e-9);
  // Nothing to compare with gives nothing, not a pass.
  EXPECT_EQ(contrastBetween(book, {"slime"}, {"no such picture"}), 0.0);
}

}  // namespace
}  // namespace game::content
