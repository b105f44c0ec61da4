// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a scene into draw calls on a RenderBackend, once per frame: every camera
// (by depth) draws the world's drawables (sprites, tile maps, world-space canvases)
// sorted by sorting layer, order in layer and y (lower is nearer, drawn later); then the
// screen drawables (screen-space canvases) draw over everything in increasing order.
// The logical screen is letterboxed into the backend's output. What is drawn and how is
// each Drawable's own business (Drawable.h).
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Drawable.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderBackend& backend) : backend_(backend) {}

  /// Starts the backend's frame and draws `scene` (nothing is presented yet).
  void render(Scene& scene);
  /// Draws lines of text at the bottom-left of the logical screen over a dark band (the
  /// frame-time overlay, a replay's line), clear of the game's counters along the top.
  /// Call after render(), before present().
  void drawOverlay(const std::vector<std::string>& lines);

  /// Rounds the letterbox scale down to whole numbers when the window allows 1:1.
  bool integerScale = false;
  /// Drawn where no camera is (the logical area with no camera at all).
  Color noCameraColor = Color::black();

  /// The letterbox of the last render().
  const Letterbox& letterbox() const { return letterbox_; }
  const RenderStats& stats() const { return stats_; }
  RenderBackend& backend() { return backend_; }

 private:
  RenderBackend& backend_;
  Letterbox letterbox_;
  RenderStats stats_;
};

}  // namespace engine
