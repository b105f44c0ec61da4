// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a world-space canvas (the score pop-ups' and the level's world labels) glued to the
// main camera: after every frame's updates its object moves to the camera's x and y.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController : public engine::ComponentOf<CameraController> {
 public:
  engine::Camera* cam = nullptr;
  /// Not used; kept for the scenes that set it.
  engine::ObjectRef player;

  void start() override;
  void lateUpdate() override;
};

}  // namespace game
