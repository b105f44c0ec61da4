// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The brick the survival arena places during play. It fades in over `animTime` with its
// glow ("effect") showing, breaks from any blast that touches it, and when its breaking
// state plays the end-of-animation hook has it create the power-up it hides (CreateBoost)
// and removes it at once. Its look is one of the menu's brick styles: the clips of its
// controller are replaced by "Menu Block/<look>/<clip>".
//
// Who calls what: SurvivalTileMap::CreateBrick creates it from the arena's brick template
// and sets `powerUp` before it starts; AnimationEnd calls releaseContent.
// Animation parameter: bool "isDestroyed" (breaking).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/modes/survival/TypeOfSurvivalBlock.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class SurvivalBrick : public engine::ComponentOf<SurvivalBrick> {
 public:
  /// The power-up revealed when the brick breaks; none leaves nothing behind.
  engine::ObjectRef powerUp;
  TypeOfSurvivalBlock kind = TypeOfSurvivalBlock::Brick;
  /// The child "effect", shown while the brick fades in.
  engine::ObjectRef effect;
  /// Fade-in time, seconds.
  float animTime = 1.0f;
  float countTime = 0.0f;
  bool isCreating = true;

  /// Replaces every clip of the brick's controller by "Menu Block/<kind>/<clip>" where such
  /// a clip is registered.
  void SwapAnimations();
  /// Creates `powerUp` at the brick's position and rotation (once). Returns it, or nullptr.
  engine::GameObject* CreateBoost();

  /// What the end-of-animation hook asks of a breaking block in the scene "Survival": if
  /// `block` is a survival brick hiding a power-up, creates it and returns true (the hook
  /// then removes the brick at once).
  static bool releaseContent(engine::GameObject& block);

  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  void setAlpha(float alpha);

  engine::Runtime<bool> broken_;
  engine::Runtime<bool> boostCreated_;
};

}  // namespace game
