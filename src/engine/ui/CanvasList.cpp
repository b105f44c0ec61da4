// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/CanvasList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// A root canvas's tree holds no other root canvas (nor a camera the renderer would
/// use), so the walk stops there.
void find(const GameObject& o, std::vector<Canvas*>& canvases, std::vector<Camera*>& cameras) {
  if (!o.activeSelf()) return;
  o.forEachComponent<Camera>([&](Camera& c) { cameras.push_back(&c); });
  if (auto* c = o.getComponent<Canvas>(); c && c->isRootCanvas()) {
    if (c->enabled()) canvases.push_back(c);
    return;
  }
  for (const auto& child : o.children()) find(*child, canvases, cameras);
}

}  // namespace

void CanvasList::refresh() {
  const std::uint64_t revision = GameObject::hierarchyRevision();
  if (known_ && revision_ == revision) return;
  canvases_.clear();
  cameras_.clear();
  for (const auto& root : scene_.roots()) find(*root, canvases_, cameras_);
  known_ = true;
  revision_ = revision;
}

const std::vector<Canvas*>& CanvasList::canvases() {
  refresh();
  return canvases_;
}

const std::vector<Camera*>& CanvasList::cameras() {
  refresh();
  return cameras_;
}

}  // namespace engine
