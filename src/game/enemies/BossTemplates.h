// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the bosses after Arion, with their minions, force fields, fire crosses and
// clips, registered in engine::Resources.
//
// Paths (the level tiles name "Boss/<name>"; a client looks an announced one up at
// "Enemies Prefabs/<name>"):
//   Baburuzu                     the bubble boss, and "Baburuzu - Bubble", its bubble
//   Spidfire, Spidfire - Minor   the fire spider and its two-life variant
//   WrapMan, WrapMan - Minor     the teleporter and its two-life variant
//   BlackDetonaut, BlackDetonaut - Minor
//   Evil Detonaut - <Colour>     EvilDetonaut in each TypeOfDetonaut look (Blue, Red, ...)
//   kBossFireTemplate            one cell of Spidfire's fire cross; kDarkFireTemplate, BlackDetonaut's
//   Boss/Bomb                    the bomb BlackDetonaut lays (the hero's, with a longer fuse)
// Clips: "Bosses/<Kind>/..." and "Enemy/Evil Detonaut/<TypeOfDetonaut>/<clip>"; pictures
// from "Sprites/Bosses/..."; a missing picture becomes a flat coloured square, so headless
// tests need no art.
//
// registerBossTemplates() runs from registerEnemyTemplates(), after the hero's templates
// (the bomb, "Points") and the fireball.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/enemies/EvilDetonaut.h"

namespace game {

inline constexpr std::string_view kBossFolder = "Boss";
inline constexpr std::string_view kBossFireTemplate = "Boss/Fire Cross";
inline constexpr std::string_view kDarkFireTemplate = "Boss/Dark Fire Cross";

inline constexpr std::string_view kBaburuzuName = "Baburuzu";
inline constexpr std::string_view kBubbleName = "Baburuzu - Bubble";
inline constexpr std::string_view kSpidfireName = "Spidfire";
inline constexpr std::string_view kSpidfireMinorName = "Spidfire - Minor";
inline constexpr std::string_view kWrapManName = "WrapMan";
inline constexpr std::string_view kWrapManMinorName = "WrapMan - Minor";
inline constexpr std::string_view kBlackDetonautName = "BlackDetonaut";
inline constexpr std::string_view kBlackDetonautMinorName = "BlackDetonaut - Minor";

/// The template name of an EvilDetonaut look ("Evil Detonaut - Red").
std::string evilDetonautName(TypeOfDetonaut type);

/// "Boss/<name>".
std::string bossTemplatePath(std::string_view name);

void registerBossClips();
/// The boss, with its bubble template made first.
engine::GameObject& makeBaburuzuTemplates();
/// Spidfire's fire (orange) or, `dark`, BlackDetonaut's (violet).
engine::GameObject& makeBossFireTemplate(bool dark);
/// The boss; its minor variant is made first.
engine::GameObject& makeSpidfireTemplates();
engine::GameObject& makeWrapManTemplates();
/// The boss and its minor variant, with the bomb they lay ("Boss/Bomb").
engine::GameObject& makeBlackDetonautTemplates();
/// One template per look: "Evil Detonaut - Blue" ... "Evil Detonaut - Black".
void makeEvilDetonautTemplates();

/// All of the above.
void registerBossTemplates();

}  // namespace game
