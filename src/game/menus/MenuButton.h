// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One button of the main menu: a row of bricks in the stage's style with its
// label on top. It fades in over half a second when its screen is built; when
// the heroes' bombs go off it plays its breaking animation, at whose end the
// menu builds the next screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateHook.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/modes/survival/TypeOfSurvivalBlock.h"

namespace engine {
class Label;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MenuButton : public engine::ComponentOf<MenuButton> {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  /// Brick style; the template's is set by the menu for the stage reached.
  TypeOfSurvivalBlock kind = TypeOfSurvivalBlock::Brick;
  /// The shine shown while fading in.
  engine::ObjectRef effect;
  engine::ComponentRef<engine::Label> label;
  /// Width in world units (label width + 0.5), set by the menu when it builds
  /// the row.
  float width = 3.0f;
  bool isFading = true;
  float fadeTime = 0.0f;
  /// The destroy animation has asked the menu for its next screen.
  bool isCreated = false;

  /// Colour of the label, plain and highlighted.
  static constexpr engine::Color kLabel{0.96f, 0.93f, 0.86f, 1.0f};
  static constexpr engine::Color kLabelHovered{1.0f, 0.86f, 0.32f, 1.0f};

  /// Lays the bricks out for `width` and sizes the collider and the label.
  void setWidth(float worldWidth);
  /// The end of the destroy animation: builds the menu's next screen unless
  /// that is done.
  void CreateMenu();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void setAlpha(float alpha);
  engine::Runtime<std::vector<engine::SpriteRenderer*>> bricks_;
  float alpha_ = 0.0f;
};

/// Attached to the buttons' "Destroyed" state: at its end,
/// MenuButton::CreateMenu().
class MenuButtonDestroyed : public engine::StateHook {
 public:
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  static std::shared_ptr<MenuButtonDestroyed> shared();
};

}  // namespace game
