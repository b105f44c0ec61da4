// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::assertion {

namespace {

#ifdef NDEBUG
constexpr Mode kBuildMode = Mode::Log;
#else
constexpr Mode kBuildMode = Mode::Abort;
#endif

std::atomic<Mode> gMode{kBuildMode};

// Places already reported under Mode::Log: a rule broken every frame is said once.
bool firstTimeAt(const char* file, int line) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, int>> seen;
  std::lock_guard<std::mutex> lock(mutex);
  // emplace reports true only when the pair was new.
  return seen.emplace(file, line).second;
}

}  // namespace

void setMode(Mode mode) { gMode = mode; }

Mode mode() { return gMode; }

bool fail(const char* condition, const char* rule, const char* file, int line) {
  const std::string text = std::string("engine rule broken: ") + rule + " (" + condition + ", " + file + ":" +
                           std::to_string(line) + ")";
  if (gMode == Mode::Abort) {
    // Written at once, not through the log, whose level may hide it: the program ends here.
    std::fprintf(stderr, "%s\n", log::formatLine(log::Level::Error, text).c_str());
    std::fflush(stderr);
    std::abort();
  }
  if (firstTimeAt(file, line)) log::error(text);
  return false;
}

}  // namespace engine::assertion
