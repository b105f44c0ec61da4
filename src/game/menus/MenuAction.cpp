// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuAction.h"

namespace game {

// Translates between actions and their trace names. The switch is the one place where names are
// spelt: menuActionNamed() runs it over kEveryMenuAction and compares the results. A new action
// therefore needs both a case here and an entry in that array before it can be found by name. The
// views point at string literals and stay valid for the whole run.
std::string_view menuActionName(MenuAction action) {
  switch (action) {
    case MenuAction::SetMainMenu:
      return "SetMainMenu";
    case MenuAction::SetSingle:
      return "SetSingle";
    case MenuAction::SetSingleCampaign:
      return "SetSingleCampaign";
    case MenuAction::SetSurvival:
      return "SetSurvival";
    case MenuAction::SetMulti:
      return "SetMulti";
    case MenuAction::SetConnection:
      return "SetConnection";
    case MenuAction::SetJoinHost:
      return "SetJoinHost";
    case MenuAction::SetSave:
      return "SetSave";
    case MenuAction::SetFindGame:
      return "SetFindGame";
    case MenuAction::SetHostGame:
      return "SetHostGame";
    case MenuAction::PlayersMatch:
      // Misspelt on purpose: trace readers look for this screen name.
      return "PlayersMach";
    case MenuAction::PlayersWins:
      return "PlayersWins";
    case MenuAction::PlayersHumans:
      return "PlayersHumans";
    case MenuAction::SetHumans:
      return "SetHumans";
    case MenuAction::SetBotLevel:
      return "SetBotLevel";
    case MenuAction::SetArena:
      return "SetArena";
    case MenuAction::SetPlayersHere:
      return "SetPlayersHere";
    case MenuAction::SetBattle:
      return "SetBattle";
    case MenuAction::SetOptions:
      return "SetOptions";
    case MenuAction::SetPassword:
      return "SetPassword";
    case MenuAction::SetShop:
      return "SetShop";
    case MenuAction::SetLevels:
      return "SetLevels";
    case MenuAction::WatchLastGame:
      return "WatchLastGame";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return {};
}

// The match is exact: "PlayersMach" finds PlayersMatch, while "PlayersMatch" finds nothing.
std::optional<MenuAction> menuActionNamed(std::string_view name) {
  for (const MenuAction action : kEveryMenuAction)
    if (menuActionName(action) == name) return action;
  return std::nullopt;
}

}  // namespace game
