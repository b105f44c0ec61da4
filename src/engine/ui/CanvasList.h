// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The root canvases and the cameras of a scene's active objects, in hierarchy order, as
// drawing, the UI layout pass and the event system look for them. Found by a walk of the
// scene that is made again only after the hierarchy changed
// (GameObject::hierarchyRevision), so a frame in which nothing came, went or was
// switched pays nothing for it. Fields such as a canvas's renderMode or a camera's
// cullingMask are read by the users, fresh.
#include <cstdint>
#include <vector>

#include "engine/core/SceneService.h"

namespace engine {

class Camera;
class Canvas;
class Scene;

class CanvasList : public SceneService {
 public:
  explicit CanvasList(Scene& scene) : scene_(scene) {}

  /// Enabled root canvases (a canvas with no canvas above it) of active objects.
  const std::vector<Canvas*>& canvases();
  /// Cameras of active objects, enabled or not, outside every canvas tree.
  const std::vector<Camera*>& cameras();

 private:
  void refresh();

  Scene& scene_;
  bool known_ = false;
  std::uint64_t revision_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
