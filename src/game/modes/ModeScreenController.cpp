// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/ModeScreenController.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/SidePopUp.h"

namespace game {

// Fills in the card's parts by child name and reads or sets the curtain's alpha through free
// functions that accept a null curtain, so a controller outside this class can share them. The
// scene's side pop-ups are pointed at a panel by one method and detached by another, both doing
// nothing without a scene.
void ModeScreenController::findScreenParts() {
  engine::GameObject& self = gameObject();
  if (!text) text = self.findChild("Text");
  if (!background) background = self.findChild("Background");
  if (!curtain)
    if (engine::GameObject* c = self.findChild("Curtain")) curtain = c->getComponent<engine::UiImage>();
}

float curtainOpacityOf(const engine::UiImage* curtain) { return curtain ? curtain->color.a : 0.0f; }

void setCurtainOpacityOf(engine::UiImage* curtain, float opacity) {
  // Clamped so that a fade step past the end, such as 0.01 - 0.02, leaves 0 and no negative alpha.
  if (curtain) curtain->color.a = std::clamp(opacity, 0.0f, 1.0f);
}

float ModeScreenController::curtainOpacity() const { return curtainOpacityOf(curtain.get()); }

void ModeScreenController::setCurtainOpacity(float opacity) { setCurtainOpacityOf(curtain.get(), opacity); }

void ModeScreenController::routeSidePopUps(const engine::ComponentRef<DynamicPopUpPanel>& panel) {
  if (engine::Scene* s = scene()) SidePopUp::of(*s).routeTo(panel);
}

void ModeScreenController::endSidePopUpRoute() {
  if (engine::Scene* s = scene()) SidePopUp::of(*s).route = nullptr;
}

}  // namespace game
