// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel operations the art code uses for variations of hand-drawn frames
// (mirrors, recolours, flashes, fades) and for the few pictures drawn by
// geometry (wheel, joystick, panels). Colours are 0xRRGGBBAA.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

namespace game::content {

constexpr std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
constexpr std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
std::uint32_t pack(int r, int g, int b, int a);

/// Linear blend of two colours, t in [0, 1] (0 gives a).
std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t);
/// Colour with its red, green and blue scaled by `factor` (alpha kept).
std::uint32_t shade(std::uint32_t colour, float factor);
/// Repeatable pseudo-random value in [0, 1) for a pixel; the same input gives the same grain.
float grain(int x, int y, int seed);

engine::Image mirrored(const engine::Image& img);
engine::Image flippedVertically(const engine::Image& img);
/// Quarter turns clockwise (a square picture keeps its size).
engine::Image rotated(const engine::Image& img, int quarterTurns);
/// The picture moved by (dx, dy) pixels inside the same frame; what leaves is lost.
engine::Image shifted(const engine::Image& img, int dx, int dy);
/// Every opaque pixel in one colour, keeping alpha (hit flashes).
engine::Image silhouette(const engine::Image& img, std::uint32_t colour);
/// Alpha multiplied by `factor`.
engine::Image faded(const engine::Image& img, float factor);
/// Colours moved towards `colour` by `amount` (0..1), alpha kept.
engine::Image tinted(const engine::Image& img, std::uint32_t colour, float amount);
/// Exact colour replacements (skins, boss colours).
engine::Image recoloured(const engine::Image& img,
                         const std::vector<std::pair<std::uint32_t, std::uint32_t>>& map);
/// A one-pixel line of `colour` around the opaque region, inside the frame.
engine::Image outlined(const engine::Image& img, std::uint32_t colour);
/// Nearest-neighbour scale about the centre into a frame of the same size.
engine::Image scaledInPlace(const engine::Image& img, float sx, float sy);
/// Nearest-neighbour enlargement by a whole factor (previews).
engine::Image enlarged(const engine::Image& img, int factor);
/// Pixels removed in a repeatable speckle pattern: `amount` 0 keeps all, 1 removes all.
engine::Image dissolved(const engine::Image& img, float amount, int seed);

/// Draws `src` over `dst` with its top-left at (x, y), blending by alpha.
void blit(engine::Image& dst, const engine::Image& src, int x, int y);
/// Blends `colour` over one pixel; outside the picture does nothing.
void plot(engine::Image& img, int x, int y, std::uint32_t colour);
void fillRect(engine::Image& img, int x, int y, int w, int h, std::uint32_t colour);
/// Filled disc of radius r (pixels) centred at (cx, cy), which may be fractional.
void fillDisc(engine::Image& img, float cx, float cy, float r, std::uint32_t colour);
void line(engine::Image& img, int x0, int y0, int x1, int y1, std::uint32_t colour);
/// Number of pixels with alpha > 0.
int opaqueCount(const engine::Image& img);

}  // namespace game::content
