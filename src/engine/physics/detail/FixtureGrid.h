// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physics world's fixtures by the unit cells their boxes cover, so that the trigger pass
// finds a trigger's neighbours by looking in a few cells instead of walking Box2D's tree:
// its cost stays the same on a level of any size. Private to src/engine/physics.
#include <box2d/box2d.h>

#include <algorithm>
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
      for (int y = want.y0; y <= want.y1; ++y)
        for (int x = want.x0; x <= want.x1; ++x) cells_[key(x, y)].push_back(fixture);
    }
    at = want;
  }

  void remove(b2Fixture* fixture, Footprint& at) {
    if (!at.placed) return;
    auto drop = [fixture](std::vector<b2Fixture*>& list) {
      auto it = std::find(list.begin(), list.end(), fixture);
      if (it == list.end()) return;
      *it = list.back();
      list.pop_back();
    };
    if (at.big) {
      drop(big_);
    } else {
      for (int y = at.y0; y <= at.y1; ++y)
        for (int x = at.x0; x <= at.x1; ++x) {
          auto cell = cells_.find(key(x, y));
          if (cell == cells_.end()) continue;
          drop(cell->second);
          if (cell->second.empty()) cells_.erase(cell);
        }
    }
    at = Footprint{};
  }

  /// Calls fn(fixture) once for every fixture sharing a cell with `box` (and every big
  /// one), in no particular order.
  template <class F>
  void forEachNear(const b2AABB& box, F&& fn) {
    near_.clear();
    const Footprint at = footprintOf(box);
    if (at.big) {
      for (auto& [k, list] : cells_) near_.insert(near_.end(), list.begin(), list.end());
    } else {
      for (int y = at.y0; y <= at.y1; ++y)
        for (int x = at.x0; x <= at.x1; ++x)
          if (auto cell = cells_.find(key(x, y)); cell != cells_.end())
            near_.insert(near_.end(), cell->second.begin(), cell->second.end());
    }
    near_.insert(near_.end(), big_.begin(), big_.end());
    std::sort(near_.begin(), near_.end());
    near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
    for (b2Fixture* f : near_) fn(f);
  }

 private:
  static std::uint64_t key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }
  std::unordered_map<std::uint64_t, std::vector<b2Fixture*>> cells_;
  std::vector<b2Fixture*> big_;
  std::vector<b2Fixture*> near_;
};

}  // namespace engine::detail
