// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/grid/EnemyIds.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

// Looks up the creature counter held by whichever scene is active at the call.
EnemyIds& EnemyIds::active() { return engine::SceneManager::activeScene().service<EnemyIds>(); }

}  // namespace game
