/*
 * Drops messages below an atomic threshold and writes the rest to stderr, one line at a time under
 * a mutex.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace engine::log {
namespace {
std::atomic<Level> minimum{Level::Info};
std::mutex& outMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

void setMinimumLevel(Level level) { minimum = level; }

void write(Level level, std::string_view message) {
  if (level < minimum.load()) return;
  // Indexed by the numeric value of Level, so the order must match the enum.
  static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
  std::lock_guard lock(outMutex());
  std::cerr << "[" << kNames[static_cast<int>(level)] << "] " << message << '\n';
}

}  // namespace engine::log
