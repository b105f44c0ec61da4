// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the controllers of the scenes without a campaign level share (BattleController,
// SurvivalController): a card of their own behind a black curtain - its backdrop
// "Background" and its contents "Text" - and, while the scene runs, the game's notices
// (SidePopUp) sent to the scene's side pop-up panel as the campaign's scene controller
// sends them in a level. The curtain's fades are the
// same in a campaign level (curtainOpacityOf).
//
// The children are found by name when the controller starts, unless set before.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class UiImage;
}  // namespace engine

namespace game {

class DynamicPopUpPanel;

/// A curtain's alpha; 0 without a curtain.
float curtainOpacityOf(const engine::UiImage* curtain);
/// Sets a curtain's alpha, kept within 0 to 1; nothing without a curtain.
void setCurtainOpacityOf(engine::UiImage* curtain, float opacity);

class ModeScreenController : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "MenuGame";

  /// The card's contents.
  engine::ObjectRef text;
  engine::ObjectRef background;
  engine::ComponentRef<engine::UiImage> curtain;
  /// Each step of a curtain fade waits this sixtieth of it, seconds.
  float animationTimeInSeconds = 0.5f;

 protected:
  /// Finds the children "Text", "Background" and "Curtain" where they are not set.
  void findScreenParts();
  /// The curtain's alpha; 0 without a curtain.
  float curtainOpacity() const;
  /// Sets the curtain's alpha, kept within 0 to 1.
  void setCurtainOpacity(float opacity);

  /// The scene's notices go to `panel` from now on.
  void routeSidePopUps(const engine::ComponentRef<DynamicPopUpPanel>& panel);
  /// Ends the scene's route: its notices are only logged again.
  void endSidePopUpRoute();
};

}  // namespace game
