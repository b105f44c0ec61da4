// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the hero, its bombs, the blast pieces and the score pop-up, with their
// colliders, layers and animations, registered in engine::Resources at the paths the game
// loads them from. Pictures come from the game's art (engine::Sprite assets under
// "Sprites/..."); a picture that is missing becomes a flat square, so nothing here
// depends on the art being registered (headless tests).
//
// Call registerPlayerTemplates() once at start-up, after the art is registered, and again
// after engine::Resources::clear(). Level builders then instantiate kPlayerTemplate.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

/// The hero ("player" + number once it starts).
inline constexpr std::string_view kPlayerTemplate = "Player";
inline constexpr std::string_view kBombTemplate = "Bomb";
/// Blast pieces: the middle of an arm and its end.
inline constexpr std::string_view kExplosionMiddleTemplate = "Explosion/Middle";
inline constexpr std::string_view kExplosionEndTemplate = "Explosion/End";
/// The score pop-up of a killed enemy.
inline constexpr std::string_view kPointsTemplate = "Points";

/// Names the engine's layers after the game's table (where still unnamed) and sets how the
/// hero layers, bombs and blasts meet:
///  - heroes pass through each other; walls stop every hero;
///  - breakable blocks ("Block") stop "Player" and "BombPass" heroes;
///  - a bomb's solid part ("Bomb") stops "Player" and "BlockPass" heroes;
///  - blasts ("Explosion"), enemies ("Enemy"), bosses ("Boss"), power-ups ("Boost") and the
///    portal ("Finish") meet heroes as triggers only;
///  - blasts do not look at walls (the arm lengths are decided before the pieces exist).
void setupPlayerCollisions();

/// Animation clips of every skin folder under "Players/<folder>/<clip>" (what the hero's
/// skin swap loads), and the controllers.
void registerPlayerClips();
/// The hero's clips of one skin folder under "Players/<folder>/<clip>", drawn from
/// "Sprites/Players/<folder>/..."; a missing picture becomes a flat square of `flat` (RGBA).
void registerHeroClips(const std::string& folder, std::uint32_t flat);

engine::GameObject& makePlayerTemplate();
engine::GameObject& makeBombTemplate();
engine::GameObject& makeExplosionMiddleTemplate();
engine::GameObject& makeExplosionEndTemplate();
engine::GameObject& makePointsTemplate();

/// All of the above, in dependency order (pieces, bomb, hero, pop-up).
void registerPlayerTemplates();

}  // namespace game
