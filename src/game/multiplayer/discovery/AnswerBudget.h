// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often a host answers the query for games: at most kPerSecond answers a second in
// all, and one per kAskerGapSeconds to any one asker (address and port), so that a device
// that floods the port with queries gets a trickle and costs the host next to nothing.
// Remembers the last kAskersRemembered askers; the oldest is forgotten first.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::discovery {

class AnswerBudget {
 public:
  static constexpr double kPerSecond = 20.0;
  static constexpr double kAskerGapSeconds = 0.25;
  static constexpr std::size_t kAskersRemembered = 32;

  /// Whether the query of `asker` at steady time `now` (seconds) is answered; an answer
  /// spends the budget.
  bool allow(std::uint64_t asker, double now);

 private:
  struct Asker {
    std::uint64_t id;
    double answeredAt;
  };
  double tokens_ = kPerSecond;
  double filledAt_ = 0.0;
  bool started_ = false;
  std::vector<Asker> askers_;
};

}  // namespace game::discovery
