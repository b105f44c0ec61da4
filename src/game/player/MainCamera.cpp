// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {

// Creates the tagged camera object in the given scene and sets up its view. Orthographic size is
// half the visible height, hence the half-height constant. The returned reference is to a
// component of that object.
engine::Camera& createMainCamera(engine::Scene& scene, engine::Vec2 position, engine::Color background) {
  engine::GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().setPosition(position);
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.orthographicSize = kLevelViewHalfHeight;
  camera.backgroundColor = background;
  return camera;
}

}  // namespace game
