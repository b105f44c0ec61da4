// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physics world's fixtures by the unit cells their boxes cover, so that the trigger pass
// finds a trigger's neighbours, and casts and overlap tests their candidates, by looking in a
// few cells instead of walking Box2D's tree: their cost stays the same on a level of any
// size. The level's cells lie side by side in one array, so a look costs a cache line or
// two, not a hash and a walk. Private to src/engine/physics.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::detail {

/// The cells a fixture was put in (inclusive ranges); `big` when it covers more than
/// FixtureGrid::kMostCells and is kept on a list every look goes through.
struct Footprint {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool big = false;
  bool placed = false;
  bool operator==(const Footprint&) const = default;
};

class FixtureGrid {
 public:
  static constexpr long kMostCells = 64;
  /// The cells kept side by side in one array, about a 512 x 512 level's (16 MiB at most);
  /// cells outside it, far from the rest, go in a map.
  static constexpr long kMostDenseCells = 512L * 512L;

  /// The cells `box` covers.
  static Footprint footprintOf(const b2AABB& box) {
    Footprint f;
    f.placed = true;
    constexpr float kFar = 1.0e6f;  // beyond this a box is only ever on the big list
    if (!(std::abs(box.lowerBound.x) < kFar && std::abs(box.lowerBound.y) < kFar &&
          std::abs(box.upperBound.x) < kFar && std::abs(box.upperBound.y) < kFar)) {
      f.big = true;
      return f;
    }
    f.x0 = static_cast<int>(std::floor(box.lowerBound.x));
    f.y0 = static_cast<int>(std::floor(box.lowerBound.y));
    f.x1 = static_cast<int>(std::floor(box.upperBound.x));
    f.y1 = static_cast<int>(std::floor(box.upperBound.y));
    if (static_cast<long>(f.x1 - f.x0 + 1) * static_cast<long>(f.y1 - f.y0 + 1) > kMostCells) {
      f = Footprint{};
      f.placed = true;
      f.big = true;
    }
    return f;
  }

  /// Moves `fixture` from the cells of `at` to those of `want` (either may be unplaced).
  void place(b2Fixture* fixture, Footprint& at, const Footprint& want) {
    if (at == want) return;
    remove(fixture, at);
    if (!want.placed) return;
    if (want.big) {
      big_.push_back(fixture);
    } else {
      cover(want);
      for (int y = want.y0; y <= want.y1; ++y)
        for (int x = want.x0; x <= want.x1; ++x) cellFor(x, y).add(fixture);
    }
    at = want;
  }

  void remove(b2Fixture* fixture, Footprint& at) {
    if (!at.placed) return;
    if (at.big) {
      auto it = std::find(big_.begin(), big_.end(), fixture);
      if (it != big_.end()) {
        *it = big_.back();
        big_.pop_back();
      }
    } else {
      for (int y = at.y0; y <= at.y1; ++y)
        for (int x = at.x0; x <= at.x1; ++x) {
          if (Cell* cell = denseCell(x, y)) {
            cell->drop(fixture);
          } else if (auto far = far_.find(key(x, y)); far != far_.end()) {
            far->second.drop(fixture);
            if (far->second.count == 0) far_.erase(far);
          }
        }
    }
    at = Footprint{};
  }

  /// Calls fn(fixture) once for every fixture sharing a cell with `box` (and every big
  /// one), lowest address first.
  template <class F>
  void forEachNear(const b2AABB& box, F&& fn) {
    near_.clear();
    const Footprint at = footprintOf(box);
    if (at.big) {
      for (const Cell& cell : dense_) cell.appendTo(near_);
      for (auto& [k, cell] : far_) cell.appendTo(near_);
    } else {
      for (int y = at.y0; y <= at.y1; ++y)
        for (int x = at.x0; x <= at.x1; ++x) {
          if (const Cell* cell = denseCell(x, y))
            cell->appendTo(near_);
          else if (auto far = far_.find(key(x, y)); far != far_.end())
            far->second.appendTo(near_);
        }
    }
    near_.insert(near_.end(), big_.begin(), big_.end());
    std::sort(near_.begin(), near_.end());
    near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
    for (b2Fixture* f : near_) fn(f);
  }

 private:
  // One cache line: most cells hold a wall, a block or a mover or two.
  struct Cell {
    static constexpr std::uint32_t kInline = 4;
    std::array<b2Fixture*, kInline> first{};
    std::uint32_t count = 0;
    std::vector<b2Fixture*> more;  // past the first kInline
    b2Fixture*& at(std::uint32_t i) { return i < kInline ? first[i] : more[i - kInline]; }
    void add(b2Fixture* f) {
      if (count < kInline)
        first[count] = f;
      else
        more.push_back(f);
      ++count;
    }
    void drop(b2Fixture* f) {
      for (std::uint32_t i = 0; i < count; ++i) {
        if (at(i) != f) continue;
        at(i) = at(count - 1);
        --count;
        if (count >= kInline) more.pop_back();
        return;
      }
    }
    void appendTo(std::vector<b2Fixture*>& out) const {
      out.insert(out.end(), first.begin(), first.begin() + std::min(count, kInline));
      out.insert(out.end(), more.begin(), more.end());
    }
  };

  static std::uint64_t key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }
  Cell* denseCell(int x, int y) {
    const long dx = static_cast<long>(x) - x0_, dy = static_cast<long>(y) - y0_;
    if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) return nullptr;
    return &dense_[static_cast<std::size_t>(dy * width_ + dx)];
  }
  Cell& cellFor(int x, int y) {
    if (Cell* cell = denseCell(x, y)) return *cell;
    return far_[key(x, y)];
  }
  // Widens the array to hold `f`, with room to spare, unless it would grow past
  // kMostDenseCells; the cells it takes in leave the map.
  void cover(const Footprint& f) {
    if (width_ > 0 && f.x0 >= x0_ && f.y0 >= y0_ && f.x1 < x0_ + width_ && f.y1 < y0_ + height_) return;
    constexpr long kSpare = 16;
    long nx0 = f.x0 - kSpare, ny0 = f.y0 - kSpare, nx1 = f.x1 + kSpare, ny1 = f.y1 + kSpare;
    if (width_ > 0) {
      nx0 = std::min<long>(nx0, x0_);
      ny0 = std::min<long>(ny0, y0_);
      nx1 = std::max<long>(nx1, x0_ + width_ - 1);
      ny1 = std::max<long>(ny1, y0_ + height_ - 1);
    }
    const long w = nx1 - nx0 + 1, h = ny1 - ny0 + 1;
    if (w * h > kMostDenseCells) return;
    std::vector<Cell> grown(static_cast<std::size_t>(w * h));
    for (long y = 0; y < height_; ++y)
      for (long x = 0; x < width_; ++x)
        grown[static_cast<std::size_t>((y + y0_ - ny0) * w + (x + x0_ - nx0))] =
            std::move(dense_[static_cast<std::size_t>(y * width_ + x)]);
    for (auto it = far_.begin(); it != far_.end();) {
      const long x = static_cast<std::int32_t>(it->first >> 32),
                 y = static_cast<std::int32_t>(it->first & 0xFFFFFFFFu);
      if (x >= nx0 && x <= nx1 && y >= ny0 && y <= ny1) {
        grown[static_cast<std::size_t>((y - ny0) * w + (x - nx0))] = std::move(it->second);
        it = far_.erase(it);
      } else {
        ++it;
      }
    }
    dense_ = std::move(grown);
    x0_ = nx0;
    y0_ = ny0;
    width_ = w;
    height_ = h;
  }

  std::vector<Cell> dense_;
  long x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
  std::unordered_map<std::uint64_t, Cell> far_;
  std::vector<b2Fixture*> big_;
  std::vector<b2Fixture*> near_;
};

}  // namespace engine::detail
