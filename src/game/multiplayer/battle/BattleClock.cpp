// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/battle/BattleClock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/battle/BattleClockState.h"

namespace game {

namespace {

using Sample = BattleClockState::Sample;
using State = BattleClockState::Estimate;

// Keeps one offset that turns local steady seconds into battle milliseconds. The host sets it
// outright; a joining device pairs ask() with answered() and uses the offset of the quickest
// answer it still holds. The estimate lives in NetworkSession, and state() may be used only while
// the mutex from lock() is held. at() takes that mutex itself, so ageOf() calls it without holding
// it.
std::mutex& lock() { return NetworkSession::get().battleClock->mutex; }

State& state() { return NetworkSession::get().battleClock->estimate; }

}  // namespace

void BattleClock::startAsHost(double nowSeconds) {
  std::lock_guard g(lock());
  state() = State{};
  state().running = true;
  state().known = true;
  // Started at 50.0 s, the offset is -50000, so at(52.5) gives 2500.
  state().offsetMs = -nowSeconds * 1000.0;
}

void BattleClock::startAsDevice() {
  std::lock_guard g(lock());
  state() = State{};
  state().running = true;
}

void BattleClock::stop() {
  std::lock_guard g(lock());
  state() = State{};
}

bool BattleClock::known() {
  std::lock_guard g(lock());
  return state().known;
}

std::optional<std::int64_t> BattleClock::at(double nowSeconds) {
  std::lock_guard g(lock());
  if (!state().known) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(nowSeconds * 1000.0 + state().offsetMs));
}

std::optional<float> BattleClock::ageOf(std::int64_t stampMs, double nowSeconds) {
  const auto now = at(nowSeconds);
  if (!now) return std::nullopt;
  const double age = static_cast<double>(*now - stampMs) / 1000.0;
  // With the clock at 2500, stamp 2300 gives 0.2 s, and a stamp ahead of the clock gives 0.
  return static_cast<float>(std::clamp(age, 0.0, static_cast<double>(kOldestReportSeconds)));
}

std::int32_t BattleClock::ask(double nowSeconds) {
  std::lock_guard g(lock());
  State& s = state();
  s.askedToken = s.nextToken;
  // After 1000000 comes 1, never 0, which marks that no question is open. A new question replaces
  // an unanswered one.
  s.nextToken = s.nextToken % 1000000 + 1;
  s.askedAt = nowSeconds;
  return s.askedToken;
}

void BattleClock::answered(std::int32_t token, std::int64_t hostMs, double nowSeconds) {
  std::lock_guard g(lock());
  State& s = state();
  if (!s.running || token != s.askedToken || s.askedToken == 0) return;
  // Cleared before the time check, so a late answer uses up its question too and a duplicate is
  // ignored.
  s.askedToken = 0;
  const double roundTrip = nowSeconds - s.askedAt;
  if (roundTrip < 0.0 || roundTrip > kLongestRoundTripSeconds) return;
  // The host read its clock about halfway through the round trip.
  const double midway = (s.askedAt + nowSeconds) / 2.0;
  // Asked at 10.0 and heard at 10.2 with hostMs 5000, midway is 10.1 and the offset 5000 - 10100 =
  // -5100. The ring reuses its slots after kSamples answers, so an old best drops out in time.
  s.samples[static_cast<std::size_t>(s.next)] = {roundTrip, static_cast<double>(hostMs) - midway * 1000.0};
  s.next = (s.next + 1) % kSamples;
  s.count = std::min(s.count + 1, kSamples);
  const auto best =
      std::min_element(s.samples.begin(), s.samples.begin() + s.count,
                       [](const Sample& a, const Sample& b) { return a.roundTrip < b.roundTrip; });
  s.offsetMs = best->offsetMs;
  s.known = true;
}

}  // namespace game
