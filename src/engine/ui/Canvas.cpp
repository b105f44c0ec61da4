// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

void Canvas::awake() {
  if (!gameObject().getComponent<UiPlacement>()) gameObject().addComponent<UiPlacement>();
}

bool Canvas::isRootCanvas() const {
  // The walk starts at the parent, so a canvas never counts itself. A disabled Canvas above still
  // makes this one nested.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

Canvas& Canvas::create(Scene& scene, const std::string& name, CanvasRenderMode mode, GameObject* parent) {
  auto& o = scene.createObject(name, parent);
  // Added before the Canvas, so that awake() finds a placement and adds no second one.
  auto& rt = o.addComponent<UiPlacement>();
  auto& c = o.addComponent<Canvas>();
  c.renderMode = mode;
  rt.anchoredPosition();  // settle the screen-driven size now
  return c;
}

}  // namespace engine
