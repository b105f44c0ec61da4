#include "engine/ui/UiLayout.h"

#include <cstdint>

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
    settle(canvas->gameObject());
  }
}

}  // namespace engine
