// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program finds its assets: installed under any prefix (in the install layout the
// build was configured with), or beside itself, as a build tree's link puts them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/AssetPaths.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::app::assetPlacesNear;
using engine::app::assetsDirNear;

TEST(AssetPathsTest, TheInstallLayoutComesFirstThenTheFolderBesideTheProgram) {
  test_support::TempDir root;
  const fs::path bin = root / "opt/games/bin";
  fs::create_directories(bin);
  const auto places = assetPlacesNear(bin);
  ASSERT_EQ(places.size(), 2u);
  // The layout's place lies under the prefix, whatever the prefix is.
  EXPECT_EQ(places[0].string().rfind((root / "opt/games").string(), 0), 0u) << places[0];
  EXPECT_EQ(places[1], bin / "assets");

  EXPECT_EQ(assetsDirNear(bin), fs::path()) << "nothing there yet";
  fs::create_directories(places[1]);
  EXPECT_EQ(assetsDirNear(bin), places[1]);
  fs::create_directories(places[0]);
  EXPECT_EQ(assetsDirNear(bin), places[0]);
}

TEST(AssetPathsTest, ABuildTreeFindsTheSourcesThroughTheLinkBesideItAndNothingAbove) {
  test_support::TempDir root;
  fs::create_directories(root / "src/assets/levels");
  fs::create_directories(root / "src/build/release");
  // An installed program must not take up a stray "assets" folder above it.
  EXPECT_EQ(assetsDirNear(root / "src/build/release"), fs::path());
  fs::create_directory_symlink(root / "src/assets", root / "src/build/release/assets");
  EXPECT_EQ(assetsDirNear(root / "src/build/release"), root / "src/build/release/assets");
  EXPECT_TRUE(assetPlacesNear(fs::path()).empty());
  EXPECT_EQ(assetsDirNear(fs::path()), fs::path());
}

}  // namespace
