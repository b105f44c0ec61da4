// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the survival mode, registered in engine::Resources:
//   "Survival Enemies/0" .. "Survival Enemies/13"  the fourteen enemy kinds, easiest first;
//                                                   each a copy of a campaign kind (its
//                                                   art and animations) with its own values
//   "Survival Blocks/<look>"                        the brick of each TypeOfSurvivalBlock look
// and the brick's clips "Survival Brick/Idle" and "Survival Brick/Destroy" (replaced at run
// time by "Menu Block/<look>/..." where the menu has registered them).
//
// Call registerSurvivalTemplates() after the enemy, hero and world templates exist, and
// again after engine::Resources::clear().
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/modes/survival/TypeOfSurvivalBlock.h"

namespace game {

inline constexpr std::string_view kSurvivalBlocksFolder = "Survival Blocks";

std::string survivalBlockTemplatePath(TypeOfSurvivalBlock look);
/// The look named `name` ("CastleBlockI"), or Brick for a name no look has.
TypeOfSurvivalBlock survivalBlockLookOf(std::string_view name);

void registerSurvivalTemplates();

}  // namespace game
