// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walking pose of a creature drawn with front, back and side pictures and the animator
// bools "isFront", "isBack" and "isSide": the ordinary enemies, BlackDetonaut, EvilDetonaut
// and the battle bots. The side picture faces right; heading left mirrors it.
namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// When the sprite's mirror follows the heading.
enum class SideMirror {
  /// Mirrored while heading LEFT, not otherwise (standing included).
  EveryHeading,
  /// Set only while walking sideways: walking up or down keeps the last side's mirror.
  SidewaysOnly,
};

/// Shows `direction` (a Directions value): the side pose for RIGHT and LEFT, the back pose for
/// UP, the front pose for DOWN and while standing. Nothing without an animator; the mirror
/// only with a sprite.
void showHeadingPose(engine::Animator* animator, engine::SpriteRenderer* sprite, int direction,
                     SideMirror mirror = SideMirror::EveryHeading);

}  // namespace game
