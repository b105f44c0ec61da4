// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/FoundGames.h"

#include <algorithm>

namespace game::discovery {

// Keeps a mutex-guarded list of games that search threads fill and another thread reads as sorted
// copies. A version number moves when something shown changes, so a reader can compare it instead
// of copying the list.
std::string FoundGame::label() const { return name + " - " + std::string(modeWord(mode)); }

void FoundGames::seen(FoundGame game, double now) {
  game.seenAt = now;
  std::lock_guard lock(mutex_);
  for (FoundGame& g : games_) {
    if (g.address != game.address || g.port != game.port) continue;
    // A mere refresh of the time leaves the version alone.
    if (g.name != game.name || g.mode != game.mode) ++version_;
    // Once browsed, an entry stays so, even when a later sighting is not.
    game.browsed = game.browsed || g.browsed;
    g = std::move(game);
    return;
  }
  if (games_.size() >= kMaxGames) return;
  games_.push_back(std::move(game));
  ++version_;
}

void FoundGames::lost(const std::string& address, std::uint16_t port) {
  std::lock_guard lock(mutex_);
  const auto gone = std::remove_if(games_.begin(), games_.end(), [&](const FoundGame& g) {
    return g.address == address && g.port == port;
  });
  if (gone == games_.end()) return;
  games_.erase(gone, games_.end());
  ++version_;
}

void FoundGames::forgetStale(double now) {
  std::lock_guard lock(mutex_);
  const auto gone = std::remove_if(games_.begin(), games_.end(), [&](const FoundGame& g) {
    // Strictly older: an entry heard at 10.0 survives at 13.5 and goes just after.
    return !g.browsed && g.seenAt < now - kForgetSeconds;
  });
  if (gone == games_.end()) return;
  games_.erase(gone, games_.end());
  ++version_;
}

void FoundGames::clear() {
  std::lock_guard lock(mutex_);
  if (games_.empty()) return;
  games_.clear();
  ++version_;
}

std::vector<FoundGame> FoundGames::list() const {
  std::vector<FoundGame> out;
  {
    std::lock_guard lock(mutex_);
    out = games_;
  }
  std::sort(out.begin(), out.end(), [](const FoundGame& a, const FoundGame& b) {
    if (a.name != b.name) return a.name < b.name;
    if (a.address != b.address) return a.address < b.address;
    return a.port < b.port;
  });
  return out;
}

std::uint64_t FoundGames::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

}  // namespace game::discovery
