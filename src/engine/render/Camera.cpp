// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/Camera.h"

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

// Picks a scene's main camera and converts points between world and logical screen units. The two
// conversions are inverse formulas sharing pixelsPerUnit() and the object's position. main()
// caches the list of cameras, not its choice, so enabled state and tag are read on each call.
Camera* Camera::main(const Scene* scene) {
  const Scene& s = scene ? *scene : SceneManager::activeScene();
  // Asked every frame (pointer and hover maths): the scene's cameras are looked for again
  // only after objects or components came, went or were switched, or something was freed.
  struct Found {
    const Scene* scene = nullptr;
    std::uint64_t revision = ~0ull, freed = ~0ull;
    std::vector<Camera*> cameras;
  };
  // One list per thread, for the last scene asked about; alternating between two scenes searches
  // each time.
  thread_local Found found;
  const std::uint64_t revision = GameObject::hierarchyRevision();
  // The cached pointers own nothing, so a freed object or component must force a new search before
  // they are read.
  const std::uint64_t freed = GameObject::freedCount() + Component::freedCount();
  if (found.scene != &s || found.revision != revision || found.freed != freed) {
    found.cameras = s.findObjectsOfType<Camera>();
    found.scene = &s;
    found.revision = revision;
    found.freed = freed;
  }
  Camera* first = nullptr;
  for (Camera* c : found.cameras) {
    if (!c->enabled()) continue;
    // A tagged camera wins even when an enabled untagged one comes before it.
    if (c->gameObject().tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::halfExtents() const { return {orthographicSize * Screen::aspect(), orthographicSize}; }

float Camera::pixelsPerUnit() const {
  // Size 7.25 and height 1450 give 1450 / 14.5 = 100; a size of zero or less gives 1.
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
