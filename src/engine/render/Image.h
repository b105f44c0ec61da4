// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CPU-side picture: RGBA pixels, row-major, top row first. Art is made in code
// or from text pixel grids and uploaded by the renderer when first drawn.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  /// 0xRRGGBBAA per pixel, width * height entries.
  std::vector<std::uint32_t> pixels;
  /// Bumped when pixels change so the renderer re-uploads.
  std::uint64_t revision = 0;
  /// Set by an owner whose pixels never change again (the art's atlas pages): a renderer
  /// whose textures live in ordinary memory anyway may then keep the only copy, and
  /// `pixels` is empty from its first upload on.
  bool renderMayKeepPixels = false;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  void set(int x, int y, std::uint32_t rgba) { pixels[static_cast<std::size_t>(y * width + x)] = rgba; }
};

}  // namespace engine
