// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's battle screens: how many places, how many of them are human, how many
// wins, and the box beside the column that says who plays each place.
#include <algorithm>
#include <string>

#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuScreens.h"
#include "game/modes/battle/BattleSeats.h"
#include "game/modes/battle/BattleTileMap.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"

namespace game {

namespace {

// The rows of these screens lead with their number ("3 PLAYERS", "2 WINS"); 0 for none.
int firstDigit(const std::string& label) {
  // Only the first character is read: "3 PLAYERS" gives 3, but "12 WINS" would give 1, so the
  // numbers on these rows must stay below ten.
  if (label.empty() || label[0] < '0' || label[0] > '9') return 0;
  return label[0] - '0';
}

// A reference into the session, so what one screen writes here is still there for the next
// screens.
BattleSettings& battleSettings() { return Session::get().battle; }

}  // namespace

void MainMenu::PlayersMatch() { fill(MenuScreens::playersMatch(isMultiBattle), MenuAction::PlayersMatch); }

void MainMenu::PlayersWins() {
  if (const int players = firstDigit(pressedLabel); players > 0) battleSettings().numberOfPlayers = players;
  fill(MenuScreens::playersWins(isMultiBattle), MenuAction::PlayersWins);
}

void MainMenu::PlayersHumans() {
  // "Back" from the wins screen carries no number and keeps the places chosen.
  BattleSettings& battle = battleSettings();
  if (const int players = firstDigit(pressedLabel); players > 0) battle.numberOfPlayers = players;
  // Lowering the places lowers the humans too: 4 humans with 3 places become 3, while 2 humans
  // stay 2.
  battle.humans = std::min(battle.humans, battle.numberOfPlayers);
  fill(MenuScreens::playersHumans(battle.numberOfPlayers), MenuAction::PlayersHumans);
}

void MainMenu::SetHumans() {
  if (const int humans = firstDigit(pressedLabel); humans > 0) battleSettings().humans = humans;
  // This label has no leading digit, and firstDigit() returns 0 for "no number" as well, so zero
  // humans has to be recognised by the whole text.
  if (pressedLabel == "WATCH BOTS") battleSettings().humans = 0;
  // The screen is recorded as PlayersWins, not SetHumans, because showPlaces() looks for that
  // name.
  fill(MenuScreens::playersWins(false), MenuAction::PlayersWins);
}

void MainMenu::SetBotLevel() {
  OptionsSave saved = Save::getOptionsSave();
  // Steps through the values 0, 1, 2 and round again: (2 + 1) % 3 is 0.
  saved.botLevel = static_cast<BotLevel>((static_cast<std::int32_t>(saved.botLevel) + 1) % 3);
  Save::setOptionsSave(saved);
  engine::Trace::event("battle_bots_chosen", {{"level", std::string(botLevelName(saved.botLevel))}});
  // The label function is given no level, so the record is saved before it is asked.
  relabelHighlighted(MenuScreens::botLevelLabel());
  panelOpening();
}

void MainMenu::SetArena() {
  BattleSettings& battle = battleSettings();
  battle.chooseNextArena();
  engine::Trace::event("battle_arena_chosen",
                       {{"arena", battle.chosenArena.empty() ? "Random" : battle.chosenArena}});
  relabelHighlighted(MenuScreens::arenaLabel());
  panelOpening();
}

void MainMenu::SetBattle() {
  if (const int wins = firstDigit(pressedLabel); wins > 0) battleSettings().wins = wins;
  // Wins counted in an earlier battle are dropped on both paths, hosted or local.
  Session::get().battleWins.clear();
  if (isMultiBattle) {
    SetHostGame();
    return;
  }
  loadModeScene("Battle", "Battle");
}

void MainMenu::showPlaces() {
  engine::GameObject* box = placesBox.get();
  if (!box) return;
  const bool humansScreen = screen == "PlayersHumans";
  if (!humansScreen && screen != "PlayersWins") {
    box->setActive(false);
    return;
  }
  // This count stands on the wins screen, and on the humans screen when the box is still hidden
  // and the highlighted row has no number.
  std::int32_t humans = BattleTileMap::localHumans();
  if (humansScreen) {
    // The highlight may point outside the list or at a button already destroyed; both end up as 0
    // humans highlighted.
    auto* b = actualButton >= 0 && actualButton < static_cast<std::int32_t>(buttons.size())
                  ? buttons[static_cast<std::size_t>(actualButton)].alive()
                  : nullptr;
    auto* mb = b ? b->getComponent<MenuButton>() : nullptr;
    const int highlighted = mb && mb->label.get() ? firstDigit(mb->label->text) : 0;
    // "Back" says nothing of the humans: the box keeps what it showed.
    if (highlighted == 0 && box->activeSelf()) return;
    // Capped like the stored value: highlighting 4 with 3 places shows 3 humans. Nothing is stored
    // until the row is chosen.
    if (highlighted > 0) humans = std::min(highlighted, battleSettings().numberOfPlayers);
  }
  std::string lines;
  for (std::int32_t place = 1; place <= battleSettings().numberOfPlayers; ++place) {
    std::string who = BattleSeats::placeLabel(place, humans);
    // A networked battle names the first two places by device. With 3 places, the third gets its
    // label as if 2 humans were playing.
    if (isMultiBattle)
      who = place == 1 ? "This device" : (place == 2 ? "Other device" : BattleSeats::placeLabel(place, 2));
    lines += (lines.empty() ? "" : "\n") + std::to_string(place) + ": " + who;
  }
  if (engine::GameObject* text = box->findChild("Text"))
    if (auto* l = text->getComponent<engine::Label>()) l->text = lines;
  // Shown only after the text is set, so the box does not appear with old lines.
  box->setActive(true);
}

}  // namespace game
