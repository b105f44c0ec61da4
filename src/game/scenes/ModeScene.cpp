// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/ModeScene.h"

#include "game/player/MainCamera.h"
#include "game/player/ScreenControlsBuilder.h"

namespace game {

// Makes the pieces that end a mode's scene and bundles them for the mode to wire into its
// controller; the pop-up column comes back as its DynamicPopUpPanel component, not as its object.
ModeSceneEnd addModeSceneEnd(engine::Scene& scene, const ModePalette& palette, engine::Vec2 sidePopUpsAt,
                             engine::Vec2 cameraAt) {
  engine::GameObject& controls = createScreenControls(scene);
  engine::GameObject& sidePopUps = content::createSidePopUpPanel(scene, sidePopUpsAt);
  engine::Camera& camera = createMainCamera(scene, cameraAt, palette.ground);
  return {controls, sidePopUps.getComponent<DynamicPopUpPanel>(), camera};
}

}  // namespace game
