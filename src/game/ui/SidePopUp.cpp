// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/SidePopUp.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "game/ui/DynamicPopUpPanel.h"

namespace game {

// Delivers short notices through the active scene's route, or logs them when that scene has none.
// Callers need no scene of their own, since show() looks the service up for each notice.
SidePopUp& SidePopUp::of(engine::Scene& scene) { return scene.service<SidePopUp>(); }

void SidePopUp::show(const std::string& text, int milliseconds, ToastImage image) {
  const SidePopUp& own = of(engine::SceneManager::activeScene());
  if (own.route) {
    own.route(text, milliseconds, image);
    return;
  }
  engine::log::debug("side pop-up (no panel): " + text);
}

void SidePopUp::routeTo(engine::ComponentRef<DynamicPopUpPanel> panel) {
  // The coin sprite is loaded once, here, and the route keeps it for later notices.
  route = [panel = std::move(panel), coin = engine::Resources::loadAsset<engine::Sprite>("shop/coin")](
              const std::string& text, int milliseconds, ToastImage image) {
    // A panel that is gone drops the notice without logging it.
    if (DynamicPopUpPanel* p = panel.get())
      p->AddDynamicPopUp(text, milliseconds, 1000, 1000, image == ToastImage::COIN ? coin : nullptr);
  };
}

}  // namespace game
