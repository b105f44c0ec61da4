// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the battle and the survival scene are built of alike: a palette of their own for the
// statistics bar, the controller's card and its pause pop-up, and, once the mode's arena
// and bar are made, the same closing pieces: the on-screen controls, the side pop-ups
// under the bar and the camera over the ground. Each mode then hands the pieces to its
// controller and adds the audio controller last.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/render/Camera.h"
#include "game/scenes/LevelPanels.h"
#include "game/ui/DynamicPopUpPanel.h"

namespace game {

struct ModePalette {
  /// The statistics bar along the top.
  engine::Color bar;
  /// The card behind the controller's score screen.
  engine::Color backdrop;
  /// The pause pop-up's box and its edge.
  engine::Color panel;
  engine::Color edge;
  /// Text that says less than the title (captions, the last match's result).
  engine::Color dim;
  /// What the camera clears to round the arena.
  engine::Color ground;
  /// The pause pop-up's brick buttons and the shade over the game behind it: alike in
  /// every mode.
  engine::Color button{0.70f, 0.26f, 0.20f, 1.0f};
  engine::Color overlay{0.0f, 0.0f, 0.0f, 0.55f};

  content::PanelColours pausePanel() const { return {overlay, edge, panel, button}; }
};

struct ModeSceneEnd {
  engine::GameObject& screenControls;
  engine::ComponentRef<DynamicPopUpPanel> sidePopUps;
  engine::Camera& camera;
};

/// The closing pieces, in this order: the on-screen controls, the side pop-up panel at
/// `sidePopUpsAt`, the main camera at `cameraAt` over `palette.ground`.
ModeSceneEnd addModeSceneEnd(engine::Scene& scene, const ModePalette& palette, engine::Vec2 sidePopUpsAt,
                             engine::Vec2 cameraAt);

}  // namespace game
