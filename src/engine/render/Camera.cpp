/*
 * Picks a scene's main camera and converts between world and logical screen points. Both
 * conversions put the object's position at the screen centre and share the scale from
 * pixelsPerUnit().
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main(const Scene* scene) {
  const Scene& s = scene ? *scene : SceneManager::activeScene();
  // Asked every frame (pointer and hover maths): the look-up walks the scene without
  // copying its child lists.
  Camera* first = nullptr;
  for (Camera* c : s.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().tag == "MainCamera") return c;
    // Kept as the fallback; the search goes on, since a tagged camera may still come later.
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * Screen::aspect(), orthographicSize}; }

float Camera::pixelsPerUnit() const {
  // A screen height of 720 and a size of 7.5 give 720 / 15 = 48. The fallback of 1 avoids dividing
  // by a zero size.
  return orthographicSize > 0 ? static_cast<float>(Screen::height()) / (2.0f * orthographicSize) : 1.0f;
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
  Vec2 c = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + Screen::width() / 2.0f, (world.y - c.y) * ppu + Screen::height() / 2.0f};
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
  Vec2 c = transform().position();
  float ppu = pixelsPerUnit();
  return {(screen.x - Screen::width() / 2.0f) / ppu + c.x, (screen.y - Screen::height() / 2.0f) / ppu + c.y};
}

}  // namespace engine
