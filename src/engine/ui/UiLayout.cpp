// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/UiLayout.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasList.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiPlacement.h"

namespace engine {
namespace {

/// The renderer's UI walk: every active object with a rectangle is settled, and a
/// scroll list places its items before they are visited.
void settle(const GameObject& o) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.getComponent<UiPlacement>()) {
    rt->rect();
    if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) list->layout();
  }
  for (const auto& child : o.children()) settle(*child);
}

/// A canvas's rectangles in the order settle() visits them, while nothing in the scene
/// came, went or was switched; a tree holding a scroll list is walked as it is (placing
/// items may switch them).
struct SettleList {
  bool walk = false;
  std::vector<const UiPlacement*> placements;
};

void flatten(const GameObject& o, SettleList& out) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.getComponent<UiPlacement>()) {
    out.placements.push_back(rt);
    if (o.getComponent<ScrollList>()) out.walk = true;
  }
  for (const auto& child : o.children()) flatten(*child, out);
}

struct SettleLists {
  const Scene* scene = nullptr;
  std::uint64_t revision = ~0ull, freed = ~0ull;
  std::unordered_map<const Canvas*, SettleList> byCanvas;
};

const SettleList& settleListOf(const Scene& scene, const Canvas& canvas) {
  thread_local SettleLists lists;
  const std::uint64_t revision = GameObject::hierarchyRevision();
  const std::uint64_t freed = GameObject::freedCount() + Component::freedCount();
  if (lists.scene != &scene || lists.revision != revision || lists.freed != freed) {
    lists.byCanvas.clear();
    lists.scene = &scene;
    lists.revision = revision;
    lists.freed = freed;
  }
  auto [it, made] = lists.byCanvas.try_emplace(&canvas);
  if (made) flatten(canvas.gameObject(), it->second);
  return it->second;
}

}  // namespace

void settleUiLayout(Scene& scene) {
  UiPlacement::LayoutPass pass;
  CanvasList& found = scene.service<CanvasList>();
  // World-space canvases are drawn by each camera whose culling mask shows their layer.
  std::uint32_t cameraMask = 0;
  bool anyCamera = false;
  for (const Camera* camera : found.cameras())
    if (camera->enabled()) {
      cameraMask |= camera->cullingMask;
      anyCamera = true;
    }
  for (const Canvas* canvas : found.canvases()) {
    if (canvas->renderMode == CanvasRenderMode::WorldSpace &&
        !(anyCamera && (cameraMask & (1u << (canvas->gameObject().layer & 31)))))
      continue;
    const SettleList& list = settleListOf(scene, *canvas);
    if (list.walk) {
      settle(canvas->gameObject());
      continue;
    }
    for (const UiPlacement* rt : list.placements) rt->rect();
  }
}

}  // namespace engine
