// Where a program finds its assets: installed under any prefix, or run from a build tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/AssetPaths.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using engine::app::assetsDirNear;

TEST(AssetPathsTest, AnInstalledProgramFindsTheAssetsUnderItsPrefix) {
  test_support::TempDir root;
  fs::create_directories(root / "opt/games/bin");
  fs::create_directories(root / "opt/games/share/detonaut/assets/levels");
  EXPECT_EQ(assetsDirNear(root / "opt/games/bin"), root / "opt/games/share/detonaut/assets");
}

TEST(AssetPathsTest, ABuildTreeFindsTheSourceAssetsAboveIt) {
  test_support::TempDir root;
  fs::create_directories(root / "src/assets/levels");
  fs::create_directories(root / "src/build/release");
  EXPECT_EQ(assetsDirNear(root / "src/build/release"), root / "src/assets");
  // Too far up is not looked at, and nothing found is empty.
  fs::create_directories(root / "other/a/b/c/d");
  EXPECT_EQ(assetsDirNear(root / "other/a/b/c/d"), fs::path());
  EXPECT_EQ(assetsDirNear(fs::path()), fs::path());
}

}  // namespace
