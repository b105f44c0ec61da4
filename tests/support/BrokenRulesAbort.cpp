// SPDX-License-Identifier: GPL-3.0-or-later
// The tests run with the engine's rules enforced as in a debug build: a test that breaks
// one stops with the rule instead of passing on a safe return. Tests of the release
// behaviour switch to Mode::Log for their own duration.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {

// Death tests re-run the binary for the dying statement, which is safe with the timer and
// network threads some tests start. The flag is set once the test program runs: set while
// statics are made, it was overwritten by the test library's own start-up (and the text
// it had was lost).
class DeathTestsRerunTheBinary : public ::testing::Environment {
 public:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

[[maybe_unused]] const bool kAbortOnBrokenRules = [] {
  engine::assertion::setMode(engine::assertion::Mode::Abort);
  ::testing::AddGlobalTestEnvironment(new DeathTestsRerunTheBinary);
  return true;
}();

}  // namespace
