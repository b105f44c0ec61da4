// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The password panel of the main menu: a typed level password (any letter case)
// starts that level; a wrong one plays the "wrong password" message and the
// panel stays open.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
class Animator;
class AnimatorController;
class InputField;
}  // namespace engine

namespace game {

class PasswordPopUp : public engine::ComponentOf<PasswordPopUp> {
 public:
  engine::ComponentRef<engine::InputField> passwordInput;
  engine::ObjectRef screenControls;
  /// The message's animator, on the object "errorText".
  engine::ComponentRef<engine::Animator> errorTextAnimator;

  /// The typed text.
  std::string text() const;
  /// Looks the text up and loads its level, or plays the message.
  void play();
  void playTextAnim(float appearTimeInSeconds = 1.0f, float durationTimeInSeconds = 1.0f,
                    float disappearTimeInSeconds = 1.0f);
  /// Hides the panel (its back button; Escape through its navigator).
  void close();

  void onEnable() override;
  void update() override;
  void lateUpdate() override;

  /// States "Hidden" and "WrongPassword" (three seconds, ended by the
  /// end-of-animation hook, which clears "isWrongPassword"), with the floats
  /// "appearSpeed", "durationSpeed" and "disappearSpeed".
  static std::shared_ptr<const engine::AnimatorController> errorTextController();

 private:
  engine::Runtime<bool> playPending_;
};

/// Fades the wrong-password message in, holds it and fades it out while its
/// animator plays "WrongPassword", with the three times of its float
/// parameters.
class PasswordErrorText : public engine::ComponentOf<PasswordErrorText> {
 public:
  void lateUpdate() override;
};

}  // namespace game
