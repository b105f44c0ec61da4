// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/Spidfire.h"

#include "engine/core/Random.h"

namespace game {

void Spidfire::everyFrame() {
  FireForceAnimation();
  BaseBoss::everyFrame();
}

void Spidfire::ChangeDirection() {
  placeAtCellCentre();
  throwDueFireCross();
  WayFinder& f = finder();
  // Held in place while it spawns fire, it re-chooses every frame: no scan then.
  bool open = false;
  if (!doNotMove)
    open = f.IsEmptySpace();
  else
    f.skipScan();
  numberOfDirections = open ? f.countFreeDirections() : 0;
  drawWanderDirection(f, open);
  numberOfDirections = 0;
}

void Spidfire::FireForceAnimation() {
  if (stepForceFieldCycle() == FieldHalf::Down) {
    canSpawnFire = true;
    return;
  }
  const int r = engine::Random::range(0, 4);
  // A number is drawn on each frame of the up half, but canSpawnFire is cleared after the first.
  if (r == 0 && canSpawnFire) {
    isSpawningFire = true;
    doNotMove = true;
  }
  canSpawnFire = false;
}

}  // namespace game
