// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuBomb.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/menus/MainMenu.h"
#include "game/player/Bomb.h"

namespace game {

// Puts the bomb's countdown out of reach and adds one link, which watches each frame for the
// "Explosion" tag and then has the menu destroy its buttons.
void prepareMenuBomb(engine::GameObject& bomb) {
  if (auto* b = bomb.getComponent<Bomb>()) {
    b->timeToExplode = std::numeric_limits<float>::max();
    if (bomb.scene()) b->mainMenu = bomb.scene()->findWithTag("MainMenu");
  }
  if (!bomb.getComponent<MenuBombLink>()) bomb.addComponent<MenuBombLink>();
}

void MenuBombLink::update() {
  if (told || gameObject().tag != "Explosion" || !scene()) return;
  // Later frames of the same explosion must not report it again.
  told = true;
  MainMenu::destroyButtonsOf(scene()->findWithTag("MainMenu"));
}

}  // namespace game
