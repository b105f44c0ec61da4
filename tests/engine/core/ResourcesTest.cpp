// SPDX-License-Identifier: GPL-3.0-or-later
// Assets by path: one asset per path and type, whatever constness the caller spells.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"

namespace {
using engine::Resources;

// Assets are stored under a path together with a type, and both spellings of this type, const and
// plain, have to lead to the same entry.
struct Clip {
  int frames = 0;
};
struct Other {};

TEST(ResourcesTest, ConstAndPlainSpellingsFindTheSameAsset) {
  Resources::clear();
  // One asset goes in as const and one as plain, so the lookups below can cross over in both
  // directions.
  Resources::registerAsset<const Clip>("Clips/Walk", std::make_shared<const Clip>(Clip{4}));
  Resources::registerAsset<Clip>("Clips/Run", std::make_shared<Clip>(Clip{6}));
  ASSERT_NE(Resources::loadAsset<Clip>("Clips/Walk"), nullptr);
  EXPECT_EQ(Resources::loadAsset<Clip>("Clips/Walk")->frames, 4);
  ASSERT_NE(Resources::loadAsset<const Clip>("Clips\\Run"), nullptr);
  EXPECT_EQ(Resources::loadAsset<const Clip>("Clips/Run")->frames, 6);
  EXPECT_EQ(Resources::loadAsset<Other>("Clips/Walk"), nullptr) << "another type at the same path is missing";
  EXPECT_EQ(Resources::loadAsset<Clip>("Clips/Nothing"), nullptr);
  // Counts both assets, though only one was registered under the const spelling.
  EXPECT_EQ(Resources::assetPaths<const Clip>().size(), 2u);
  // The registry is static, so it is emptied to leave nothing for other tests.
  Resources::clear();
}

}  // namespace
