// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which colliders an overlap test counts.
#include <cstdint>

namespace engine {

struct ContactFilter {
  /// When false, trigger colliders are left out of the results.
  bool useTriggers = false;
  /// When true, only colliders whose layer is in `layerMask` count.
  bool useLayerMask = false;
  std::uint32_t layerMask = 0xFFFFFFFFu;

  /// A filter that counts everything, triggers included.
  static ContactFilter noFilter() { return {true, false, 0xFFFFFFFFu}; }
  /// Restricts the filter to `mask` (and turns the mask on).
  void setLayerMask(std::uint32_t mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  /// True when a collider with this layer and trigger flag passes.
  bool passes(int layer, bool isTrigger) const {
    if (isTrigger && !useTriggers) return false;
    if (useLayerMask && (layer < 0 || layer > 31 || !(layerMask & (1u << layer)))) return false;
    return true;
  }
};

}  // namespace engine
