// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a stream of lines from flooding its file: of each kind, the first `limit` lines in
// one period pass; the rest are only counted, and once the period is over one summary per
// kind says how many were held back. A peer that sends the same message thousands of times
// a second then costs a line a second instead of thousands. Not thread-safe: its owner
// holds its own lock around it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class RateGate {
 public:
  /// Lines of one kind held back in one period.
  struct Held {
    std::string kind;
    std::int64_t period;
    std::uint64_t count;
  };

  explicit RateGate(std::size_t limit) : limit_(limit) {}

  /// Whether a line of `kind` in `period` (a whole number that never goes down: seconds,
  /// frames / 60) may be written. `summaries` receives what earlier periods held back, to be
  /// written first.
  bool admit(const std::string& kind, std::int64_t period, std::vector<Held>& summaries);
  /// Everything still held back, as summaries; the gate starts over.
  std::vector<Held> flush();

 private:
  struct Kind {
    std::int64_t period = 0;
    std::size_t written = 0;
    std::uint64_t held = 0;
  };
  std::size_t limit_;
  std::map<std::string, Kind> kinds_;
  std::int64_t period_ = 0;
  std::size_t holding_ = 0;  // kinds with lines held back
};

}  // namespace engine
