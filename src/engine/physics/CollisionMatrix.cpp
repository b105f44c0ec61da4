// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/CollisionMatrix.h"

#include <array>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds the table of how layers meet, stored as a full square so that one row answers for one
// layer. Writes go through setCollision or reset, and both raise the version count. The mask
// methods scan a row with a small test and turn the matching layers into bits.
struct MatrixState {
  std::array<std::array<CollisionMode, Layers::kCount>, Layers::kCount> modes{};
  std::uint64_t version = 0;
};
MatrixState& state() {
  static MatrixState s;  // value-initialised: every entry is Collide
  return s;
}
bool inRange(int layer) { return layer >= 0 && layer < Layers::kCount; }
// Bit i is set when `pick` accepts the entry for layer i: with only layers 0 and 3 accepted the
// mask is 9. A layer out of range gives an empty mask.
std::uint32_t maskWhere(int layer, bool (*pick)(CollisionMode)) {
  if (!inRange(layer)) return 0;
  std::uint32_t mask = 0;
  const auto& row = state().modes[static_cast<std::size_t>(layer)];
  for (int i = 0; i < Layers::kCount; ++i)
    if (pick(row[static_cast<std::size_t>(i)])) mask |= 1u << i;
  return mask;
}
}  // namespace

void CollisionMatrix::setCollision(int a, int b, CollisionMode mode) {
  if (!inRange(a) || !inRange(b)) {
    log::warning("collision matrix: layer pair (" + std::to_string(a) + ", " + std::to_string(b) +
                 ") is out of range 0..31; ignored");
    return;
  }
  auto& s = state();
  // Both halves are written because maskWhere reads a single row; with one alone, the answer would
  // depend on which layer asked.
  s.modes[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = mode;
  s.modes[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = mode;
  // Raised even when the pair already had this mode.
  ++s.version;
}

CollisionMode CollisionMatrix::collision(int a, int b) {
  if (!inRange(a) || !inRange(b)) return CollisionMode::Ignore;
  return state().modes[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
}

void CollisionMatrix::ignoreLayerCollision(int a, int b, bool ignore) {
  setCollision(a, b, ignore ? CollisionMode::Ignore : CollisionMode::Collide);
}

std::uint32_t CollisionMatrix::collisionMask(int layer) {
  return maskWhere(layer, [](CollisionMode m) { return m == CollisionMode::Collide; });
}

std::uint32_t CollisionMatrix::contactMask(int layer) {
  return maskWhere(layer, [](CollisionMode m) { return m != CollisionMode::Ignore; });
}

std::uint32_t CollisionMatrix::triggerOnlyMask(int layer) {
  return maskWhere(layer, [](CollisionMode m) { return m == CollisionMode::TriggerOnly; });
}

void CollisionMatrix::reset() {
  auto& s = state();
  for (auto& row : s.modes) row.fill(CollisionMode::Collide);
  ++s.version;
}

std::uint64_t CollisionMatrix::version() { return state().version; }

}  // namespace engine
