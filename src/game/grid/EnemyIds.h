// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers a level gives its creatures, in the order it makes them. The host and the
// joining device make them in the same order, so they agree on every number, which is how
// the wire names an enemy. Held by the level's scene (a service): each level counts from 0.
// Main thread only.
#include <cstdint>

#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

namespace game {

class EnemyIds : public engine::SceneService {
 public:
  explicit EnemyIds(engine::Scene&) {}
  /// The running scene's.
  static EnemyIds& active();

  /// The number the next creature made takes; each maker takes it and adds 1.
  std::int32_t next = 0;
};

}  // namespace game
