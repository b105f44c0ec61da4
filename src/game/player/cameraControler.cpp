/*
 * Copies the main camera's position in lateUpdate(), looking the camera up again for as long as it
 * has none.
 */
#include "game/player/cameraControler.h"

#include "engine/render/Camera.h"

namespace game {

void cameraControler::start() { cam = engine::Camera::main(scene()); }

void cameraControler::lateUpdate() {
  if (!cam) cam = engine::Camera::main(scene());
  if (!cam) return;
  transform().setPosition(cam->transform().position());
}

}  // namespace game
