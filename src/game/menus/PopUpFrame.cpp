// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/PopUpFrame.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/menus/PanelNavigator.h"

namespace game::screen {

// Builds the shared parts of a pop-up: a full-screen root that is inactive before its dimming
// image is added, then a button and a navigator that lead back through the same callback.
engine::GameObject& dimmedRoot(engine::Scene& scene, engine::GameObject& canvas, const std::string& name) {
  engine::GameObject& root = fullScreen(scene, name, canvas);
  root.setActive(false);
  image(root, kDim);
  return root;
}

engine::Button& addWayBack(engine::Scene& scene, engine::GameObject& root, engine::GameObject& parent,
                           const BackButton& look, const std::function<void()>& back,
                           engine::ObjectRef firstSelected) {
  engine::Button& button = screen::button(scene, parent, look.text, look.text, look.position, look.size, back,
                                          look.colour, look.fontSize);
  // The navigator gets its own copy of `back`, so keys and button run the same function.
  addPanelNavigator(root, back, std::move(firstSelected));
  return button;
}

}  // namespace game::screen
