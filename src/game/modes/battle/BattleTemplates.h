// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the battle, built with the template kit and registered in engine::Resources:
//   "Battle/Bot"                  the bot (BattleDetonaut), tag and layer "EnemyAI"
//   "Battle Blocks/<BattleLook>"  the breakable block of an arena (BattleBlock)
// and their clips and controllers:
//   "Bots/<player number>/Front", ".../Back", ".../Side", ".../Death"
//   "Players/DEFAULT3/<clip>", "Players/DEFAULT4/<clip>"   players 3 and 4 at a shared screen
//   "Battle Block/<BattleLook>/Idle", ".../Break"
//   "Controllers/Battle Bot", "Controllers/Battle Block/<BattleLook>"
// The power-ups hidden in the blocks are the world's ("Boost Prefabs\<kind + 2>").
//
// Call registerBattleContent() at start-up after the player and world templates (the bot
// lays the hero's bomb), and again after engine::Resources::clear().
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

inline constexpr std::string_view kBattleBotTemplate = "Battle/Bot";

std::string battleBlockTemplatePath(std::string_view look);

/// How bots meet the rest: blasts, power-ups and creatures as triggers; heroes, other
/// bots, walls, blocks and bombs not at all (bots walk the grid by position).
void setupBattleCollisions();
void registerBattleClips();
engine::GameObject& makeBattleBotTemplate();
engine::GameObject& makeBattleBlockTemplate(std::string_view look);

/// The battle art, collisions, clips and every template above.
void registerBattleContent();

}  // namespace game
