// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The battle's one clock: the host's steady clock, in milliseconds since it began hosting.
// A hero's move leaves stamped with it (PLACE_MOVE_AT), so every device knows how old each
// report is when it arrives, whatever the jitter of the links it crossed and however many
// (the host relays a joining device's hero to the others), instead of guessing half a
// round trip for each link.
//
// A joining device learns the clock by asking the host (BATTLE_CLOCK_ASK, answered by
// BATTLE_CLOCK) each time the host pings it. An answer that took the shortest round trip of
// the last few says the host's time best (the two ways were then alike), so that one sets
// the offset; answers to no question asked, or far too late, are not taken.
//
// Thread-safe; times are steady seconds (the local clock) or battle milliseconds.
#include <cstdint>
#include <optional>

namespace game {

class BattleClock {
 public:
  /// Answers kept to choose the best of.
  static constexpr int kSamples = 8;
  /// An answer later than this after its question says nothing of the clock.
  static constexpr double kLongestRoundTripSeconds = 2.0;
  /// The age a report is taken to have at most (a stamp beyond it is a stalled link's).
  static constexpr float kOldestReportSeconds = 1.0f;

  /// The host's side: the clock starts now, and is known.
  static void startAsHost(double nowSeconds);
  /// A joining device's side: nothing known until the host answered.
  static void startAsDevice();
  /// No battle: no clock.
  static void stop();

  /// Whether this device knows the battle's clock.
  static bool known();
  /// The battle's time at the local steady time `nowSeconds`, when known.
  static std::optional<std::int64_t> at(double nowSeconds);
  /// How old a report stamped `stampMs` is at the local time `nowSeconds` (0 to
  /// kOldestReportSeconds), when the clock is known.
  static std::optional<float> ageOf(std::int64_t stampMs, double nowSeconds);

  /// A joining device asks the host at `nowSeconds`: the token to send.
  static std::int32_t ask(double nowSeconds);
  /// The host's answer to `token`: its clock read `hostMs`, heard at `nowSeconds`.
  static void answered(std::int32_t token, std::int64_t hostMs, double nowSeconds);
};

}  // namespace game
