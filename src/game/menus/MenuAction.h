// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a button of the main menu does when chosen. Each action has a name, which the
// trace writes as the screen the action fills or the panel it opens.
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class MenuAction : std::uint8_t {
  SetMainMenu,
  SetSingle,
  SetSingleCampaign,
  SetSurvival,
  SetMulti,
  SetConnection,
  SetJoinHost,
  SetSave,
  SetFindGame,
  SetHostGame,
  PlayersMatch,
  PlayersWins,
  PlayersHumans,
  SetHumans,
  SetBotLevel,
  SetArena,
  SetPlayersHere,
  SetBattle,
  SetOptions,
  SetPassword,
  SetShop,
  SetLevels,
  WatchLastGame,
};

inline constexpr MenuAction kEveryMenuAction[] = {
    MenuAction::SetMainMenu,   MenuAction::SetSingle,      MenuAction::SetSingleCampaign,
    MenuAction::SetSurvival,   MenuAction::SetMulti,       MenuAction::SetConnection,
    MenuAction::SetJoinHost,   MenuAction::SetSave,        MenuAction::SetFindGame,
    MenuAction::SetHostGame,   MenuAction::PlayersMatch,   MenuAction::PlayersWins,
    MenuAction::PlayersHumans, MenuAction::SetHumans,      MenuAction::SetBotLevel,
    MenuAction::SetArena,      MenuAction::SetPlayersHere, MenuAction::SetBattle,
    MenuAction::SetOptions,    MenuAction::SetPassword,    MenuAction::SetShop,
    MenuAction::SetLevels,     MenuAction::WatchLastGame,
};

/// The action's name as the trace writes it.
std::string_view menuActionName(MenuAction action);

/// The action of that name; nothing for a name no action has.
std::optional<MenuAction> menuActionNamed(std::string_view name);

}  // namespace game
