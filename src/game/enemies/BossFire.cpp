// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BossFire.h"

#include "engine/core/Scene.h"
#include "game/enemies/BaseBoss.h"
#include "game/streams/Directions.h"

namespace game {

// Lays fire outward from the boss one cell at a time, arm by arm, and counts what it makes. With
// nothing in the way that is 4 arms of 4 cells, 16 fires.
int SpawnFireArea(BaseBoss& boss, const engine::GameObject* fire) {
  engine::Scene* scene = boss.gameObject().scene();
  if (!fire || !scene) return 0;
  if (!boss.wayFinder->get()) return 0;
  WayFinder& finder = **boss.wayFinder;
  const engine::Vec2 from = boss.transform().position();
  const float rotation = boss.transform().rotation();
  int made = 0;
  for (Directions arm : {Directions::UP, Directions::RIGHT, Directions::DOWN, Directions::LEFT}) {
    engine::Vec2 at = from;
    for (int d = 1; d <= kFireArmLength; ++d) {
      at = WayFinder::GetPosOnDirection(at, static_cast<int>(arm));
      // Ends this arm only: a block on its third cell leaves two fires there, and the next arm
      // starts afresh from the boss.
      if (finder.IsCollisionOnPos(at)) break;
      scene->instantiate(*fire, at, rotation);
      ++made;
    }
  }
  return made;
}

}  // namespace game
