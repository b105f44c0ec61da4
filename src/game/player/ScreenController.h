// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The on-screen input of a scene. The joystick knob and the arrow buttons write
// `direction`; the hero (Player, every frame) and the main menu read it through
// getHorizontal()/getVertical(). The bomb and fire buttons publish on the two event
// streams, to which the hero (plant / fire) and the main menu (`bomb`) subscribe. Held by
// the scene (a service) whose controls they are: a new scene starts with no finger down.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/rx/EventStream.h"
#include "game/player/JoystickDirections.h"

namespace engine {
class Scene;
}

namespace game {

class ScreenArrowsController;

class ScreenController : public engine::SceneService {
 public:
  explicit ScreenController(engine::Scene&) {}

  /// The pressed direction, reset by every finger-up.
  JoystickDirections direction = JoystickDirections::STAND;

  /// Each press of the bomb button publishes 1.
  engine::rx::EventStream<std::int32_t> bomb;
  /// Each press of the fire (remote-control) button publishes 1.
  engine::rx::EventStream<std::int32_t> bombControl;

  /// Every arrow of the scene's arrow group, in the group's child order; built by the first
  /// arrow that starts and dropped when an arrow is destroyed.
  std::vector<engine::ComponentRef<ScreenArrowsController>> arrowsList;

  /// The running scene's.
  static ScreenController& getJoystickController();

  /// -1 for LEFT, +1 for RIGHT, 0 otherwise.
  float getHorizontal() const;
  /// +1 for TOP, -1 for BOTTOM, 0 otherwise.
  float getVertical() const;
};

}  // namespace game
