// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds a level still while something covers it: the no-lives panel with its
// extra-life offer, or an advertisement card. Game time stops, so the clock,
// bombs, timed sequences, animations and physics wait where they are; and the
// enemies' own per-frame behaviour is switched off, since some of it (a teleport
// chance drawn every frame) does not go by time. When the cover goes, everything
// goes on from where it stood; a level left while frozen hands its successor the
// normal speed.
//
// The scene controller drives it once per frame (SceneController::update) and
// releases it when the scene goes.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

class BaseEnemy;

class LevelFreeze {
 public:
  /// Freezes `scene` while `covered`, thaws it when not.
  void set(engine::Scene& scene, bool covered);
  /// Thaws at once (the scene is going).
  void release();
  bool frozen() const { return frozen_; }

 private:
  void stopEnemies(engine::Scene& scene);

  bool frozen_ = false;
  float savedScale_ = 1.0f;
  std::vector<engine::ComponentRef<BaseEnemy>> stopped_;
};

}  // namespace game
