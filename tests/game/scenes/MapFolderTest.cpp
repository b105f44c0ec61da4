// SPDX-License-Identifier: GPL-3.0-or-later
// The maps of an arena folder: only the Tiled maps directly in it, in name order.
#include <gtest/gtest.h>

#include <fstream>

#include "game/scenes/MapFolder.h"
#include "support/TempDir.h"

namespace game::content {
namespace {

TEST(MapFolder, OnlyTheMapsDirectlyInTheFolderInNameOrder) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "nested");
  std::filesystem::create_directories(dir / "folder.tmj");
  for (const char* name : {"b.tmj", "a.tmj", "notes.txt", "c.tmj.bak", "nested/d.tmj"})
    std::ofstream(dir / name) << "{}";
  EXPECT_EQ(mapsInFolder(dir.path()), (std::vector<std::filesystem::path>{dir / "a.tmj", dir / "b.tmj"}));
}

TEST(MapFolder, AMissingFolderOrAFileHasNoMaps) {
  test_support::TempDir dir;
  std::ofstream(dir / "a.tmj") << "{}";
  EXPECT_TRUE(mapsInFolder(dir / "missing").empty());
  EXPECT_TRUE(mapsInFolder(dir / "a.tmj").empty());
}

}  // namespace
}  // namespace game::content
