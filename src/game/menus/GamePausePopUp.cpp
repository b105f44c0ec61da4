// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/GamePausePopUp.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/menus/ShopController.h"
#include "game/menus/ShopPanel.h"
#include "game/modes/SceneController.h"
#include "game/player/Player.h"
#include "game/streams/GameStateStream.h"
#include "game/ui/SidePopUp.h"

namespace game {

// Hides the on-screen controls while the pause pop-up is up and carries out its three buttons. Of
// these, Continue leaves the pause: it sets the state, hides the pop-up, shows the controls, then
// looks the hero up afresh by tag. Shop changes neither the state nor the pop-up, and BackToMenu
// hands over to the scene controller.
void GamePausePopUp::onEnable() {
  if (auto* controller = SceneController.get()) controller->setScreenControlsActive(false);
}

void GamePausePopUp::Continue() {
  GameStateStream::setState(GameState::GAMEPLAY);
  gameObject().setActive(false);
  if (auto* controller = SceneController.get()) controller->setScreenControlsActive(true);
  player = scene() ? scene()->findWithTag("Player") : nullptr;
  if (engine::GameObject* hero = player.get())
    if (auto* p = hero->getComponent<Player>()) {
      p->continueAfterPause();
      p->setLife(p->life);
    }
}

void GamePausePopUp::Shop() {
  if (engine::GameObject* panel = shop.get()) {
    panel->setActive(true);
    return;
  }
  // The shop is built over the level's own canvas on first use.
  if (auto* canvas = gameObject().getComponentInParent<engine::Canvas>())
    if (ShopController* opened = openShopPanel(canvas->gameObject())) {
      // Kept so that the next press takes the branch at the top and shows this panel again instead
      // of building another.
      shop = &opened->gameObject();
      return;
    }
  game::SidePopUp::show(kNoShopText, 1500);
}

void GamePausePopUp::BackToMenu() {
  if (auto* controller = SceneController.get()) controller->BackToMenu();
}

}  // namespace game
