#include "engine/ui/UiLayout.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {
namespace {

struct Found {
  std::uint32_t cameraMask = 0;
  bool anyCamera = false;
  std::vector<const Canvas*> screen;
  std::vector<const Canvas*> world;
};

/// The renderer's collection walk: cameras and root canvases of the active objects;
/// a canvas's tree belongs to the canvas.
void find(const GameObject& o, Found& out) {
  if (!o.activeSelf()) return;
  o.forEachComponent<Camera>([&](const Camera& camera) {
    if (!camera.enabled()) return;
    out.cameraMask |= camera.cullingMask;
    out.anyCamera = true;
  });
  if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    if (!canvas->enabled()) return;
    (canvas->renderMode == CanvasRenderMode::ScreenSpace ? out.screen : out.world).push_back(canvas);
    return;
  }
  for (const auto& child : o.children()) find(*child, out);
}

/// The renderer's UI walk: every active object with a rectangle is settled, and a
/// scroll list places its items before they are visited.
void settle(const GameObject& o) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.getComponent<RectTransform>()) {
    rt->rect();
    if (auto* list = o.getComponent<ScrollList>(); list && list->enabled()) list->layout();
  }
  for (const auto& child : o.children()) settle(*child);
}

}  // namespace

void settleUiLayout(Scene& scene) {
  RectTransform::LayoutPass pass;
  Found found;
  for (const auto& root : scene.roots()) find(*root, found);
  if (found.anyCamera)
    for (const Canvas* canvas : found.world)
      if (found.cameraMask & (1u << (canvas->gameObject().layer & 31))) settle(canvas->gameObject());
  for (const Canvas* canvas : found.screen) settle(canvas->gameObject());
}

}  // namespace engine
