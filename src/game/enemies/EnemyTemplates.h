// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Templates of the creatures: the roster of ordinary enemy kinds, Arion's head and
// segments, the fireball and the fading sign, with their colliders, layers, animation
// controllers and template values, registered in engine::Resources.
//
// Paths:
//  - every ordinary kind at "Enemy/<Kind>" (what level tiles name, and "Enemy/Bear",
//    "Enemy/Dragon", "Enemy/Phantom", the hard difficulty's extras) and at
//    "Enemies Prefabs/<Kind>" (where a client looks up an announced enemy by name);
//  - Arion at kArionHeadTemplate and "Enemies Prefabs/Arion - Head", its segments at
//    "Enemies Prefabs/Arion - Tail" and "Enemies Prefabs/Arion - EndTail";
//  - the fireball at kFireBallTemplate, the sign at kSignTemplate.
// Animation clips: "Enemies/<Kind>/<Front|Back|Side|Death>" and
// "Bosses/Arion/<Head|Tail|EndTail>/<COLOUR> <Side|FrontBack>" and ".../Death".
// Pictures come from the game's art (engine::Sprite under "Sprites/Enemies/..." and
// "Sprites/Bosses/Arion/..."); a missing picture becomes a flat coloured square, so
// headless tests need no art.
//
// Call registerEnemyTemplates() once at start-up after the art and the hero's templates
// (the score pop-up "Points" and the layers), and again after engine::Resources::clear().
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

inline constexpr std::string_view kEnemyFolder = "Enemy";
inline constexpr std::string_view kEnemiesPrefabsFolder = "Enemies Prefabs";
inline constexpr std::string_view kArionHeadTemplate = "Boss/Arion";
inline constexpr std::string_view kFireBallTemplate = "Enemy/Fire Ball";
inline constexpr std::string_view kSignTemplate = "Sign";

/// The template values of one ordinary kind.
struct EnemyKindValues {
  std::string_view name;
  float speed;
  int points;
  /// TURN_SIDE, TURN_BACK, NOT_TURN, TURN_TO_PLAYER, in percent.
  std::array<float, 4> weights;
  bool isFollowThePlayer;
  bool changeDirectionWhenCollideForward;
  float percentToTeleport;
  bool HasDifferentAnimToEachDirection;
  /// Walks through breakable blocks (only bombs and walls stop it).
  bool passesBlocks;
  /// Flat colour (0xRRGGBBAA) used when the art is missing.
  std::uint32_t flat;
};

/// The roster, from the first stage's slow wanderers to the castle's hunters.
const std::array<EnemyKindValues, 12>& enemyRoster();

/// Layer rules of the creatures: creatures never meet each other (their contacts mean
/// nothing), so the physics step has fewer pairs to test.
void setupEnemyCollisions();

/// Registers the clips and controllers of the ordinary kinds and of Arion.
void registerEnemyClips();
/// The clips "Enemies/<Kind>/..." and the controller "Controllers/Enemies/<Kind>" of one kind
/// (registerEnemyClips() does this for the roster; the later stages' kinds call it too).
void registerEnemyKindClips(const EnemyKindValues& kind);

engine::GameObject& makeEnemyTemplate(const EnemyKindValues& kind);
/// The head, with its segment templates made first.
engine::GameObject& makeArionTemplates();
engine::GameObject& makeFireBallTemplate();
engine::GameObject& makeSignTemplate();

/// All of the above.
void registerEnemyTemplates();

}  // namespace game
