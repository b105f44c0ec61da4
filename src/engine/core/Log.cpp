// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine::log {
namespace {
// Filters messages by an atomic minimum level, turns each into one escaped line and prints it
// under a mutex. Level values double as indexes into kNames, so the enum and that array must keep
// the same order.
std::atomic<Level> minimum{Level::Warning};
std::mutex& outMutex() {
  static std::mutex m;
  return m;
}
constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
}  // namespace

void setMinimumLevel(Level level) { minimum = level; }

Level minimumLevel() { return minimum.load(); }

std::optional<Level> parseLevel(std::string_view name) {
  for (int i = 0; i < 4; ++i)
    if (name == kNames[i]) return static_cast<Level>(i);
  return std::nullopt;
}

const char* levelName(Level level) { return kNames[static_cast<int>(level)]; }

std::string formatLine(Level level, std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line = "detonaut: ";
  line += levelName(level);
  line += ": ";
  for (char ch : message) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // unsigned, UTF-8 text passes unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      line += "\\x";
      // High digit first: a newline, 0x0A, becomes \x0A.
      line += kHex[c >> 4];
      line += kHex[c & 0xF];
    } else {
      line += ch;
    }
  }
  return line;
}

void write(Level level, std::string_view message) {
  // Dropped messages cost neither formatting nor the lock.
  if (level < minimum.load()) return;
  const std::string line = formatLine(level, message) + "\n";
  // One write per line, so lines of two threads never mix.
  std::lock_guard lock(outMutex());
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace engine::log
