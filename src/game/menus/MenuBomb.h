// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu heroes' bombs are the heroes' own bombs, set off by the heroes
// instead of by their clock; when one goes off it tells the menu to break its
// buttons.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// Makes a freshly created bomb a menu bomb: no countdown, and the menu hears
/// it go off.
void prepareMenuBomb(engine::GameObject& bomb);

class MenuBombLink : public engine::ComponentOf<MenuBombLink> {
 public:
  bool told = false;
  void update() override;
};

}  // namespace game
