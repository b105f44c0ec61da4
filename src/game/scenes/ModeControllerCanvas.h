// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas of a mode's controller, as the battle and survival scenes build it: the
// controller on a canvas over everything, its card (backdrop and the holder of what it
// shows), and, once the card is filled, the curtain and the pause pop-up whose first
// choice and back key continue.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/LevelPanels.h"

namespace game {

template <class Controller>
struct ModeControllerCanvas {
  engine::GameObject& root;
  engine::ComponentRef<Controller> controller;
  /// The card's "Text", to be filled by the mode.
  engine::GameObject& text;

  /// The canvas `name` with a new `Controller` and its card in `backdrop`.
  static ModeControllerCanvas create(engine::Scene& scene, const std::string& name, engine::Color backdrop) {
    engine::GameObject& root = content::createControllerCanvas(scene, name).gameObject();
    engine::ComponentRef<Controller> controller(&root.addComponent<Controller>());
    engine::GameObject& text = content::addControllerCard(scene, root, backdrop);
    return {root, controller, text};
  }

  /// The curtain over the card, then the pause pop-up: "CONTINUE" (and the back key)
  /// continues, the second choice (`name`, `caption`) calls `leave`.
  void addCurtainAndPause(engine::Scene& scene, const content::PanelColours& colours, const std::string& name,
                          const std::string& caption, void (Controller::*leave)()) const {
    content::addCurtain(scene, root);
    const auto call = [ref = controller](void (Controller::*what)()) {
      return [ref, what] {
        if (auto* c = ref.get()) (c->*what)();
      };
    };
    const auto resume = call(&Controller::Continue);
    content::addPausePanel(scene, root, colours,
                           {{"Continue", "CONTINUE", resume}, {name, caption, call(leave)}}, resume);
  }
};

}  // namespace game
