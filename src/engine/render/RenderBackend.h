// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scene renderer asks of a drawing surface. Every coordinate here is in
// window pixels (top-left origin, y down); the scene renderer has already done
// the camera and letterbox maths, so a backend only draws.
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Vec2.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// One sprite (or a part of it) on screen.
struct SpriteDraw {
  const Sprite* sprite = nullptr;
  /// Source rectangle inside sprite->image (pixels); usually the sprite's own.
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  /// Destination rectangle before rotation (window pixels).
  PixelRect dest;
  /// Clockwise degrees on screen, about `center`.
  float angle = 0.0f;
  /// Rotation centre relative to dest's top-left corner (window pixels).
  Vec2 center;
  /// Mirroring of the source picture, applied before the rotation.
  bool flipX = false;
  bool flipY = false;
  /// Multiplies the pixels (alpha fades).
  Color color = Color::white();
  /// Draws every opaque pixel in `color` (flat-colour material).
  bool silhouette = false;

  /// The whole of `sprite`, tinted `color`; the caller sets the destination.
  static SpriteDraw of(const Sprite& sprite, Color color = Color::white()) {
    SpriteDraw d;
    d.sprite = &sprite;
    d.srcX = sprite.x;
    d.srcY = sprite.y;
    d.srcW = sprite.w;
    d.srcH = sprite.h;
    d.color = color;
    return d;
  }
};

/// A run of text inside a rectangle.
struct TextDraw {
  std::string text;
  /// Line height in window pixels.
  float pixelSize = 16.0f;
  bool bold = false;
  Color color = Color::white();
  PixelRect rect;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// Breaks lines at spaces to fit rect.w ('\n' always breaks).
  bool wrap = false;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// Window (or headless target) size in pixels.
  virtual std::pair<int, int> outputSize() const = 0;
  /// Starts a frame: the whole output is cleared to black (the letterbox bars).
  virtual void beginFrame() = 0;
  virtual void fillRect(const PixelRect& rect, Color color) = 0;
  virtual void drawSprite(const SpriteDraw& draw) = 0;
  /// Draws the sprites in order, as drawSprite would one after another. A backend may
  /// send a run of them from one texture as a single draw (a tile layer).
  virtual void drawSprites(std::span<const SpriteDraw> draws) {
    for (const SpriteDraw& d : draws) drawSprite(d);
  }
  virtual void drawText(const TextDraw& draw) = 0;
  /// Width and height in pixels `text` takes at `pixelSize` (single line).
  virtual Vec2 measureText(const std::string& text, float pixelSize, bool bold) = 0;
  /// Restricts drawing to `rect` (nullopt: no restriction).
  virtual void setClip(const std::optional<PixelRect>& rect) = 0;
  /// Shows the frame.
  virtual void present() = 0;
  /// True for the backend that draws nothing.
  virtual bool headless() const { return false; }
  /// Whether the output still shows the last frame presented, so that a frame equal to it
  /// need not be drawn at all (false: it was lost, or this backend cannot tell).
  virtual bool keepsPicture() const { return false; }
};

}  // namespace engine
