// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scene renderer draws. A component that shows something (a sprite, a tile map,
// a canvas and its widgets) derives from Drawable and draws itself through the
// DrawContext it is handed; the renderer sorts drawables and runs the cameras but knows
// none of them. So render depends on no module that draws, and a module that draws
// depends on render.
//
// Per frame the renderer walks the active objects, asks each Drawable where and in which
// order it draws, then calls draw() once per camera (world drawables whose layer the
// camera sees) or once after every camera (screen drawables).
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawKey.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct Sprite;

/// Sorting layers, back to front.
enum class SortingLayer { Background = 0, Ground = 1, Default = 2, Objects = 3, Foreground = 4, Effects = 5 };

/// What one frame drew (the F3 overlay, tests).
struct RenderStats {
  int cameras = 0;
  int sprites = 0;
  int tiles = 0;
  int uiElements = 0;
  int texts = 0;
  /// Sprites and tiles skipped because they lay outside every view.
  int culled = 0;
};

/// One camera's view of the world in window pixels.
struct WorldView {
  Vec2 centre;
  /// Window pixels per world unit.
  float scale = 1.0f;
  PixelRect viewport;
  /// Visible world rectangle.
  Vec2 lo, hi;

  Vec2 toWindow(Vec2 w) const {
    return {viewport.x + viewport.w / 2 + (w.x - centre.x) * scale,
            viewport.y + viewport.h / 2 - (w.y - centre.y) * scale};
  }
  bool overlaps(Vec2 a, Vec2 b) const { return b.x >= lo.x && a.x <= hi.x && b.y >= lo.y && a.y <= hi.y; }
};

/// Everything a drawable needs while it draws. Valid only during draw().
struct DrawContext {
  RenderBackend& backend;
  const Letterbox& letterbox;
  /// The camera's view while world drawables draw; nullptr for screen drawables.
  const WorldView* view = nullptr;
  RenderStats& stats;
};

/// Whole-pixel edges: neighbouring pictures share an edge exactly, with no seam.
PixelRect snapToPixels(float left, float top, float right, float bottom);

/// Draws `sprite` with its pivot at `position` (world units), `size` world units large,
/// turned by the object's `rotation` (degrees, counter-clockwise) plus `extraAngle`
/// (clockwise on screen), mirrored before turning.
void drawWorldSprite(const DrawContext& context, const Sprite& sprite, Vec2 position, Vec2 size,
                     float rotation, bool flipX, bool flipY, float extraAngle, Color color, bool silhouette);
/// The draw drawWorldSprite sends, for a caller that hands several to the backend at once.
SpriteDraw worldSpriteDraw(const WorldView& view, const Sprite& sprite, Vec2 position, Vec2 size,
                           float rotation, bool flipX, bool flipY, float extraAngle, Color color,
                           bool silhouette);

class Drawable : public Component {
 public:
  enum class Space { World, Screen };

  /// World drawables are drawn by every camera among each other; screen drawables over
  /// everything, after the cameras.
  virtual Space drawSpace() const { return Space::World; }
  /// Back-to-front sorting: layer, then order, then lower y nearer (drawn later).
  virtual SortingLayer drawLayer() const = 0;
  virtual int drawOrder() const = 0;
  /// True when it draws its object's whole subtree itself (a canvas): the renderer then
  /// looks no further down that subtree, even while this drawable is disabled.
  virtual bool drawsSubtree() const { return false; }
  /// False to be left out this frame; the default is enabled().
  virtual bool wantsDraw() const { return enabled(); }
  /// Draws into `context.backend`. Called by the renderer only.
  virtual void draw(DrawContext& context) = 0;
  /// Adds to `key` everything draw() would read now besides the object's place in the
  /// draw order and the cameras (the renderer adds those), so that an equal key means an
  /// equal picture; it settles what draw() settles (the UI layout). False when it cannot
  /// tell: the frame is then drawn. Anything a drawable reads and leaves out of its key
  /// would stay on screen unchanged, so the default says "cannot tell".
  virtual bool addDrawKey(DrawKey& key) {
    (void)key;
    return false;
  }
};

}  // namespace engine
