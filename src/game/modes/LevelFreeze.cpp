// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/LevelFreeze.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

// Stops a scene by setting the time scale to zero and disabling its enemies, and undoes both on
// release. The scale is saved on the first covered call alone, so repeated calls do not save the
// zero.
void LevelFreeze::stopEnemies(engine::Scene& scene) {
  for (BaseEnemy* enemy : scene.findObjectsOfType<BaseEnemy>()) {
    // An enemy already disabled is not recorded, so release leaves it off.
    if (!enemy->enabled()) continue;
    enemy->setEnabled(false);
    stopped_.emplace_back(enemy);
  }
}

void LevelFreeze::set(engine::Scene& scene, bool covered) {
  if (covered) {
    if (!frozen_) {
      frozen_ = true;
      savedScale_ = engine::Time::timeScale();
      engine::Time::setTimeScale(0.0f);
      engine::Trace::event("level_frozen", {{"frozen", true}});
    }
    // One that appeared meanwhile stops too.
    stopEnemies(scene);
    return;
  }
  release();
}

void LevelFreeze::release() {
  if (!frozen_) return;
  frozen_ = false;
  // A scale saved as 0 would keep the game stopped, hence 1.
  engine::Time::setTimeScale(savedScale_ > 0.0f ? savedScale_ : 1.0f);
  for (auto& ref : stopped_)
    if (BaseEnemy* enemy = ref.get()) enemy->setEnabled(true);
  stopped_.clear();
  engine::Trace::event("level_frozen", {{"frozen", false}});
}

}  // namespace game
