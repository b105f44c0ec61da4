// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleChoices.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Random.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

std::atomic<std::size_t> gArenaCount{1};
std::atomic<std::int32_t> gArena{0};
std::atomic<std::int32_t> gBotLevel{0};

}  // namespace

void BattleChoices::setArenaCount(std::size_t count) { gArenaCount = std::max<std::size_t>(count, 1); }
std::size_t BattleChoices::arenaCount() { return gArenaCount; }

std::size_t BattleChoices::sharedArena(std::size_t count) {
  const std::int32_t chosen = gArena;
  return chosen >= 0 && static_cast<std::size_t>(chosen) < count ? static_cast<std::size_t>(chosen) : 0;
}

void BattleChoices::setArena(std::int32_t index) { gArena = index; }
std::int32_t BattleChoices::arena() { return gArena; }

std::int32_t BattleChoices::drawArena() {
  const auto count = static_cast<int>(std::min<std::size_t>(gArenaCount, 64));
  gArena = count > 1 ? engine::Random::range(0, count) : 0;
  return gArena;
}

void BattleChoices::setBotLevel(std::int32_t level) { gBotLevel = std::clamp(level, 0, 9); }
std::int32_t BattleChoices::botLevel() { return gBotLevel; }

battlewire::Settings BattleChoices::forNextMatch(int heroes) {
  battlewire::Settings s;
  s.places = std::clamp(std::max(BattleTileMap::numberOfPlayers, heroes), 2, battlewire::kMaxPlaces);
  s.wins = std::clamp(BattleTileMap::wins, 1, 9);
  // The battle screen's arena when one is chosen, else a new one each match.
  const auto& names = BattleTileMap::arenaNames;
  const auto chosen = std::find(names.begin(), names.end(), BattleTileMap::chosenArena);
  if (chosen != names.end()) {
    gArena = static_cast<std::int32_t>(chosen - names.begin());
    s.arena = gArena;
  } else {
    s.arena = drawArena();
  }
  s.botLevel = static_cast<std::int32_t>(Save::getOptionsSave().botLevel);
  return s;
}

void BattleChoices::takeFromHost(const battlewire::Settings& s) {
  BattleTileMap::numberOfPlayers = s.places;
  BattleTileMap::wins = s.wins;
  setArena(s.arena);
  setBotLevel(s.botLevel);
}

void BattleChoices::reset() {
  gArena = 0;
  gBotLevel = 0;
}

}  // namespace game
