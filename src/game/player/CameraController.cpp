// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/CameraController.h"

#include "engine/render/Camera.h"

namespace game {

// Looks up the main camera and copies its position in lateUpdate, searching again each frame while
// none is known.
void CameraController::start() { cam = engine::Camera::main(scene()); }

void CameraController::lateUpdate() {
  if (!cam) cam = engine::Camera::main(scene());
  if (!cam) return;
  transform().setPosition(cam->transform().position());
}

}  // namespace game
