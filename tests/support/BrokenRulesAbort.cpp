// The tests run with the engine's rules enforced as in a debug build: a test that breaks
// one stops with the rule instead of passing on a safe return. Tests of the release
// behaviour switch to Mode::Log for their own duration.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {

[[maybe_unused]] const bool kAbortOnBrokenRules = [] {
  engine::assertion::setMode(engine::assertion::Mode::Abort);
  // Death tests re-run the binary for the dying statement, which is safe with the
  // timer and network threads some tests start.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return true;
}();

}  // namespace
