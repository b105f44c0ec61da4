// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleChoices.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"

namespace game {

namespace {

BattleSettings& settings() { return Session::get().battle; }

}  // namespace

std::size_t BattleChoices::arenaCount() { return std::max<std::size_t>(settings().arenaNames.size(), 1); }

// Bounds the stored index by the caller's own count: with 5 arenas, 7 or -1 gives arena 0. The
// sign is tested before the cast, since a negative number would turn into a huge size.
std::size_t BattleChoices::sharedArena(std::size_t count) {
  const std::int32_t chosen = settings().sharedArena;
  return chosen >= 0 && static_cast<std::size_t>(chosen) < count ? static_cast<std::size_t>(chosen) : 0;
}

void BattleChoices::setArena(std::int32_t index) { settings().sharedArena = index; }
std::int32_t BattleChoices::arena() { return settings().sharedArena; }

// Stores the draw as the shared arena too, so arena() and sharedArena() agree with the returned
// index. With a single arena no random number is drawn.
std::int32_t BattleChoices::drawArena() {
  const auto count = static_cast<int>(std::min<std::size_t>(arenaCount(), 64));
  settings().sharedArena = count > 1 ? engine::Random::range(0, count) : 0;
  return settings().sharedArena;
}

void BattleChoices::setBotLevel(std::int32_t level) { settings().botLevel = std::clamp(level, 0, 9); }
std::int32_t BattleChoices::botLevel() { return settings().botLevel; }

// Places cover the heroes present: 2 players set but 3 heroes joining asks for 3, before the limit
// of kMaxPlaces applies. Calling this changes the session, because both arena branches store their
// index.
battlewire::Settings BattleChoices::forNextMatch(int heroes) {
  const BattleSettings& battle = settings();
  battlewire::Settings s;
  s.places = std::clamp(std::max(battle.numberOfPlayers, heroes), 2, battlewire::kMaxPlaces);
  s.wins = std::clamp(battle.wins, 1, 9);
  // The battle screen's arena when one is chosen, else a new one each match.
  const auto& names = battle.arenaNames;
  const auto chosen = std::find(names.begin(), names.end(), battle.chosenArena);
  if (chosen != names.end()) {
    setArena(static_cast<std::int32_t>(chosen - names.begin()));
    s.arena = arena();
  } else {
    s.arena = drawArena();
  }
  // The bot level comes from the saved options, not from the session value that setBotLevel()
  // writes.
  s.botLevel = static_cast<std::int32_t>(Save::getOptionsSave().botLevel);
  return s;
}

// Overwrites this session's choices with the host's, so that later reads of arena() and botLevel()
// follow the host.
void BattleChoices::takeFromHost(const battlewire::Settings& s) {
  settings().numberOfPlayers = s.places;
  settings().wins = s.wins;
  setArena(s.arena);
  setBotLevel(s.botLevel);
}

}  // namespace game
