// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side pop-ups of a scene: short notices ("Saved", "+1 Coin", the name of a power-up
// taken, the level's password) shown on the scene's side pop-up panel. The route belongs to
// the scene (a service): its controller routes the notices to its panel when it starts, and
// the route goes with the scene. Without a route a notice is only logged, so a scene
// without a panel (and a headless test) works the same.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

namespace game {

class DynamicPopUpPanel;

/// Picture shown beside a side pop-up's text.
enum class ToastImage : std::int32_t { NONE = 0, COIN = 1 };

class SidePopUp : public engine::SceneService {
 public:
  using Route = std::function<void(const std::string& text, int milliseconds, ToastImage image)>;

  explicit SidePopUp(engine::Scene&) {}
  static SidePopUp& of(engine::Scene& scene);

  /// Shows `text` for `milliseconds` through the running scene's route. Main thread only.
  static void show(const std::string& text, int milliseconds = 1000, ToastImage image = ToastImage::NONE);

  /// This scene's notices go to `panel` from now on, a COIN notice with the coin picture
  /// (resource "shop/coin"); nothing is shown while the panel is gone.
  void routeTo(engine::ComponentRef<DynamicPopUpPanel> panel);

  /// Where this scene's notices go; empty: they are only logged.
  Route route;
};

}  // namespace game
