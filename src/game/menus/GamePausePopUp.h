// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause pop-up of a single-player level: continue, shop, back to the menu. The scene
// controller shows it on Escape (or when the window loses focus) and sets PAUSE.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SceneController;

class GamePausePopUp : public engine::ComponentOf<GamePausePopUp> {
 public:
  /// What the shop button says when no shop can be opened over the level.
  static constexpr const char* kNoShopText = "The shop opens from the main menu";

  engine::ComponentRef<game::SceneController> SceneController;
  /// The shop panel opened over the pause (built on first use).
  engine::ObjectRef shop;
  /// The hero found on continue.
  engine::ObjectRef player;

  /// Back to GAMEPLAY: hides the pop-up, shows the on-screen controls, and has the hero
  /// take the upgrades bought during the pause (keeping all else) and show its lives.
  void Continue();
  void Shop();
  void BackToMenu();

  void onEnable() override;
};

}  // namespace game
