// SPDX-License-Identifier: GPL-3.0-or-later
// The level passwords: 64 distinct five-letter codes, looked up ignoring case.
#include <gtest/gtest.h>

#include <set>

#include "game/persistence/DataStore.h"

namespace game {
namespace {

// Walks the password table from both ends: each code must be unique and lead back to its own
// level, and unknown codes or levels must be refused. Levels count from 1 to 64 and are named in
// groups of eight.
TEST(DataStoreTest, SixtyFourDistinctFiveLetterCodes) {
  std::set<std::string> seen;
  for (const std::string& p : DataStore::levelPasswords()) {
    EXPECT_EQ(p.size(), 5u) << p;
    for (char c : p) EXPECT_TRUE(c >= 'A' && c <= 'Z') << p;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(DataStoreTest, EveryPasswordOpensItsOwnLevel) {
  for (int b = 1; b <= 64; ++b) {
    std::string lower = DataStore::getPassword(b);
    // The shift works because the codes are all A to Z: 'G' becomes 'g'.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    const StageData stage = DataStore::getScene(lower);
    EXPECT_EQ(stage.buildIndex, b);
    EXPECT_EQ(stage.name, DataStore::stageName(b));
    EXPECT_EQ(DataStore::getPassword(stage.buildIndex), DataStore::getPassword(stage.name));
  }
  EXPECT_EQ(DataStore::getScene(DataStore::getPassword(64)).name, "Stage 8-8");
  // 13 is one full group of eight plus 5, hence 2-5.
  EXPECT_EQ(DataStore::stageName(13), "Stage 2-5");
}

TEST(DataStoreTest, UnknownPasswordsAndLevelsAreRefused) {
  for (const std::string bad : {"", " GIGYT", "GIGY", "ZZZZZ"}) {
    try {
      DataStore::getScene(bad);
      // Reached when nothing was thrown; the catch is there to check the message too.
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const PasswordNotFound& e) {
      EXPECT_STREQ(e.what(), "no such password");
    }
  }
  EXPECT_THROW(DataStore::getPassword(0), std::out_of_range);
  EXPECT_THROW(DataStore::getPassword(65), std::out_of_range);
  EXPECT_THROW(DataStore::getPassword(std::string("Stage 9-1")), std::out_of_range);
  // Taken as plain arithmetic, 1-10 would land on 10, the index of Stage 2-2; it is refused with
  // -1, not an exception.
  EXPECT_EQ(DataStore::buildIndexOf("Stage 1-10"), -1);
}

}  // namespace
}  // namespace game
