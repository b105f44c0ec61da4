// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orthographic camera in world units (one cell = one unit). It looks at its
// object's position; orthographicSize is half the height of what it shows, the
// width follows the logical screen's aspect.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Scene;

class Camera : public ComponentOf<Camera> {
 public:
  /// Half the visible height, world units.
  float orthographicSize = 7.25f;
  /// Fills the view before anything is drawn.
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
  /// Cameras draw in increasing depth; a later one draws over an earlier one.
  int depth = 0;
  /// Bit i set: objects on layer i are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  /// Clears the view to backgroundColor first (off for overlay cameras).
  bool clearBackground = true;

  /// The scene's main camera: the first active camera of an object tagged "MainCamera",
  /// else the first active camera; nullptr when there is none. Searches the active scene
  /// when `scene` is null.
  static Camera* main(const Scene* scene = nullptr);

  /// Half extents of the view in world units (x from the logical screen's aspect).
  Vec2 halfExtents() const;
  /// World point to logical screen units (bottom-left origin, y up).
  Vec2 worldToScreenPoint(Vec2 world) const;
  /// Logical screen point (bottom-left origin) to world units.
  Vec2 screenToWorldPoint(Vec2 screen) const;
  /// Logical screen units per world unit.
  float pixelsPerUnit() const;
};

}  // namespace engine
