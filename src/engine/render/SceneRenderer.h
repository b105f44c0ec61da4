// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a scene into draw calls on a RenderBackend, once per frame: every camera
// (by depth) draws the world's drawables (sprites, tile maps, world-space canvases)
// sorted by sorting layer, order in layer and y (lower is nearer, drawn later); then the
// screen drawables (screen-space canvases) draw over everything in increasing order.
// The logical screen is letterboxed into the backend's output. What is drawn and how is
// each Drawable's own business (Drawable.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/DrawKey.h"
#include "engine/render/Drawable.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderBackend& backend);
  ~SceneRenderer();

  /// Starts the backend's frame and draws `scene` (nothing is presented yet).
  void render(Scene& scene);
  /// As render(), unless the picture would be the one the last renderChanged() drew and
  /// the backend still shows it (every drawable's DrawKey, the cameras and the window's
  /// size are as they were): then no frame is begun and it returns false. Far cheaper
  /// than drawing: an idle screen costs a walk of its drawables, not a frame.
  bool renderChanged(Scene& scene);
  /// The next renderChanged() draws: something besides the scene went over the picture.
  void forgetPicture() { keyed_ = false; }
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
  struct Collected;
  static void collect(GameObject& o, Collected& out, int& sequence);
  Collected& collectScene(Scene& scene);
  /// The key of what `c` would draw; false when a drawable cannot tell.
  bool keyOf(const Collected& c, DrawKey& key) const;
  void draw(Collected& c);

  RenderBackend& backend_;
  Letterbox letterbox_;
  /// What the last renderChanged() drew, while keyed_.
  DrawKey lastKey_, key_;
  bool keyed_ = false;
  std::unique_ptr<Collected> collected_;
  RenderStats stats_;
};

}  // namespace engine
