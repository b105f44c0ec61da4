// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a frame would draw, written down far more cheaply than drawing it: the drawables in
// their order, each with the state its picture is made from (see Drawable::addDrawKey).
// Two frames with equal keys give the same pixels, so the second need not be drawn at
// all. Colours go in as the bytes a window draws them with, so a fade that moves less
// than one step of a colour channel (or past full intensity) changes no key.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Rounding.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawKey {
 public:
  void clear() { words_.clear(); }
  void add(std::uint64_t v) { words_.push_back(v); }
  void add(int v) { words_.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void add(bool v) { words_.push_back(v ? 1u : 0u); }
  void add(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    words_.push_back(bits);
  }
  void add(Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(const void* p) { words_.push_back(reinterpret_cast<std::uintptr_t>(p)); }
  void add(Color c) {
    words_.push_back(std::uint64_t{byte(c.r)} << 24 | std::uint64_t{byte(c.g)} << 16 |
                     std::uint64_t{byte(c.b)} << 8 | byte(c.a));
  }
  void add(const std::string& s) {
    add(static_cast<std::uint64_t>(s.size()));
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t w = 0;
      std::memcpy(&w, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      words_.push_back(w);
    }
  }

  /// By what it shows, not by its address: a sprite made on the fly may reuse a freed one's.
  void addSprite(const Sprite* sprite) {
    if (!sprite) {
      add(0);
      return;
    }
    add(sprite->image.get());
    add(sprite->image ? sprite->image->revision : std::uint64_t{0});
    for (int v : {sprite->x, sprite->y, sprite->w, sprite->h}) add(v);
    add(sprite->pixelsPerUnit);
    add(sprite->pivot);
  }

  bool operator==(const DrawKey&) const = default;
  void swap(DrawKey& other) { words_.swap(other.words_); }

 private:
  // As the window rounds a colour channel: clamped to 0..1, to the nearest of 256 steps.
  static std::uint8_t byte(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint8_t>(roundHalfAway(std::min(v, 1.0f) * 255.0f));
  }
  std::vector<std::uint64_t> words_;
};

}  // namespace engine
