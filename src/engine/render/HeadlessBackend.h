// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A backend that draws nothing and needs no display: tests and --headless runs.
// Tests drive the scene renderer through it, so drawing bugs that do not depend on
// pixels show up without a window; it counts what it was asked to draw. A --headless
// run only begins and presents its frames: the program skips the draw walk and
// settles the UI layout alone (settleUiLayout).
#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
 public:
  /// Pretends to be a window of this size (pixels).
  explicit HeadlessBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

  std::pair<int, int> outputSize() const override { return {width_, height_}; }
  void beginFrame() override { ++frames_; }
  void fillRect(const PixelRect&, Color) override { ++rects_; }
  void drawSprite(const SpriteDraw& d) override { sprites_ += d.sprite ? 1 : 0; }
  void drawText(const TextDraw&) override { ++texts_; }
  /// A fixed-pitch estimate (0.55 of the size per character) so layout code gets sensible sizes.
  Vec2 measureText(const std::string& text, float pixelSize, bool bold) override;
  void setClip(const std::optional<PixelRect>&) override {}
  void present() override {}
  bool headless() const override { return true; }

  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  long frames() const { return frames_; }
  long spritesDrawn() const { return sprites_; }
  long textsDrawn() const { return texts_; }
  long rectsFilled() const { return rects_; }

 private:
  int width_, height_;
  long frames_ = 0, sprites_ = 0, texts_ = 0, rects_ = 0;
};

}  // namespace engine
