// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/planner/LevelSight.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/grid/GameMap.h"
#include "game/player/Bomb.h"
#include "game/world/BoostScript.h"

namespace game::planner {

void LevelSight::read(const engine::Scene& scene) {
  const GameMap::Grid& grid = GameMap::active().map;
  origin = {GameMap::active().positionDifference.x, GameMap::active().positionDifference.y};
  width = grid.lengthX();
  height = grid.lengthY();
  ground_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const char16_t c = grid(x, y);
      // Bombs are read from the scene; what else is not floor stays solid for good.
      const std::uint8_t kind = c == u'.' || c == u'*' ? 0 : c == u'B' ? 2 : 1;
      ground_[static_cast<std::size_t>(y * width + x)] = kind;
    }
  bombs.clear();
  blasts.clear();
  powerUps.clear();
  for (const auto& root : scene.roots()) visit(*root);
}

void LevelSight::visit(const engine::GameObject& o) {
  if (o.isDestroyed()) return;
  if (const Bomb* bomb = o.getComponent<Bomb>()) {
    const Cell cell = cellOf(o.transform().position());
    if (bomb->hasExploded()) {
      // The bomb and its pieces burn for what is left of the blast's animation.
      float left = kBlastLife;
      if (bomb->animator && bomb->animator->currentStateName() == "Explosion")
        left = kBlastLife * (1.0f - std::clamp(bomb->animator->normalizedTime(), 0.0f, 1.0f));
      left = std::max(left, 0.05f);
      blasts.push_back({cell, left});
      for (const auto& piece : o.children())
        if (piece->tag == "Explosion" && !piece->isDestroyed())
          blasts.push_back({cellOf(piece->transform().position()), left});
      return;
    }
    SeenBomb seen;
    seen.sight.cell = cell;
    seen.sight.fuse = std::max(0.0f, bomb->timeToExplode - bomb->bombTimer);
    // A blast has touched it: it goes in a moment.
    if (bomb->destroy) seen.sight.fuse = std::min(seen.sight.fuse, Bomb::kChainDelay);
    seen.sight.range = bomb->explosionRange;
    seen.sight.owner = bomb->owner;
    seen.sight.remote = bomb->isControlBomb;
    seen.age = bomb->bombTimer;
    seen.object = &o;
    bombs.push_back(seen);
    return;
  }
  if (o.tag == "Destructible Block") {
    // Blocks are objects; the grid may not know them all (a builder writes most).
    const Cell c = cellOf(o.transform().position());
    const int x = c.x - origin.x, y = c.y - origin.y;
    if (x >= 0 && y >= 0 && x < width && y < height) ground_[static_cast<std::size_t>(y * width + x)] = 2;
    return;
  }
  if (o.tag == "Boost") {
    if (const BoostScript* boost = o.getComponent<BoostScript>(); boost && !boost->isAddPowerUps)
      powerUps.push_back({cellOf(o.transform().position()), boost->powerUpKind});
    return;
  }
  if (o.tag == "Explosion") {
    // Blasts of no bomb (fire): as long as a blast.
    blasts.push_back({cellOf(o.transform().position()), kBlastLife});
    return;
  }
  for (const auto& child : o.children()) visit(*child);
}

void LevelSight::fillGrid(Board& board) const {
  board.reset(origin, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t kind = ground_[static_cast<std::size_t>(y * width + x)];
      const Cell c{origin.x + x, origin.y + y};
      if (kind == 1) board.setWall(c);
      if (kind == 2) board.setBlock(c);
    }
}

}  // namespace game::planner
