// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A per-scene system (physics world, renderer lists, ...) created on first use
// through Scene::service<T>() and destroyed with the scene.
namespace engine {

class GameObject;
class Scene;

class SceneService {
 public:
  virtual ~SceneService() = default;
  /// Called once per physics step, after every component's fixedUpdate.
  virtual void fixedStep(float dt) {}
  /// Called for each object as it is removed at the end of the frame, before it is freed.
  virtual void objectRemoved(GameObject& object) {}
  /// Called at the end of the frame, after removals.
  virtual void endOfFrame() {}
};

}  // namespace engine
