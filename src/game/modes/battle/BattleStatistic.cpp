// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleStatistic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/persistence/Session.h"

namespace game {

namespace {

// Fills the battle's statistics panel: life counters, the entries shown, and the clock. At start
// it hides the entries the match doesn't need and looks up the labels, which setLife then writes
// by player number. The clock is a sequence begun by the callback handed to followMatchClock, and
// it only updates text. A missing object or label gives an empty reference, which setLife passes
// over.
engine::ComponentRef<engine::Label> labelIn(const engine::ObjectRef& entry, bool firstChild) {
  engine::GameObject* o = entry.get();
  if (!o) return {};
  if (firstChild) {
    if (o->children().empty()) return {};
    o = o->children().front().get();
  }
  return o->getComponentInChildren<engine::Label>(true);
}

}  // namespace

BattleStatistic* BattleStatistic::of(engine::Scene* scene) {
  if (!scene) return nullptr;
  engine::GameObject* o = scene->findWithTag("Statistic");
  return o ? o->getComponent<BattleStatistic>() : nullptr;
}

void BattleStatistic::setLife(std::int32_t life, std::int32_t playerNumber) {
  // Numbers count from 1 and the array from 0, so anything outside 1 to 5 is dropped here.
  if (playerNumber < 1 || playerNumber > static_cast<std::int32_t>(players_life.size())) return;
  if (auto* label = players_life[static_cast<std::size_t>(playerNumber - 1)].get())
    label->text = life >= 10 ? "9" : std::to_string(life);
}

void BattleStatistic::SetPlayers() {
  const std::int32_t n = Session::get().battle.numberOfPlayers;
  const std::array<std::pair<const engine::ObjectRef*, std::int32_t>, 3> optional{
      {{&player3, 2}, {&player4, 3}, {&player5, 4}}};
  // With three players, player3 shows (3 > 2) while player4 and player5 are hidden.
  for (const auto& [entry, hideUpTo] : optional)
    if (engine::GameObject* o = entry->get()) o->setActive(n > hideUpTo);
}

void BattleStatistic::startClock() { startSequence(battleClock()); }

engine::Sequence BattleStatistic::battleClock() {
  _timeInSec = kBattleSeconds;
  // It counts whatever the game state: the battle clock only tells the time. Past 0:00 it
  // stays there.
  while (_timeInSec >= 0) {
    // Shown before the wait, so 180 appears at once and 0 after 180 waits of a second; the count
    // then drops to -1 and the loop ends.
    setClock(clockTextOf(_timeInSec));
    --_timeInSec;
    co_await engine::waitSeconds(1.0f);
  }
}

void BattleStatistic::start() {
  SetPlayers();
  if (auto* o = clock.get()) clockText = o->getComponentInChildren<engine::Label>(true);
  setClock("03:00");
  players_life = {labelIn(player1_life, false), labelIn(player2_life, false), labelIn(player3, true),
                  labelIn(player4, true), labelIn(player5, true)};

  // Comes last, so the clock's label is looked up before a callback can start the count.
  followMatchClock([this] { startClock(); });
}

void BattleStatistic::onDestroy() {
  UnSubStreams();
  stopMatchClock();
}

}  // namespace game
