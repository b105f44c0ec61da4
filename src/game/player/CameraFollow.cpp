// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/CameraFollow.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/Tilemap.h"
#include "game/player/Player.h"

namespace game {

// Finds the walls and the hero, measures the maze once, then moves the camera each frame towards a
// goal clamped to that maze. The hero search and the measuring come before the first call of
// target(), because an unmeasured maze makes it return the hero's position unclamped. Afterwards
// update() searches for a hero only when the one it followed is gone.
void CameraFollow::start() {
  m_camera = gameObject().getComponent<engine::Camera>();
  if (engine::Scene* s = scene()) {
    if (engine::GameObject* grid = s->findWithTag("Grid"))
      if (engine::GameObject* walls = grid->findChild("Walls"))
        tilemap = walls->getComponent<engine::Tilemap>();
  }
  findPlayer();
  if (auto* walls = tilemap.get()) measure(*walls);
  // Start where the camera belongs rather than sliding there under the intro card.
  if (engine::GameObject* hero = player_g.alive())
    transform().setPosition(target(hero->transform().position()));
}

void CameraFollow::measure(const engine::Tilemap& walls) {
  // The extremes start the wrong way round, so a map without cells leaves minX above maxX, which
  // is the test for empty below.
  int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
  int minY = std::numeric_limits<int>::max(), maxY = std::numeric_limits<int>::min();
  for (const engine::Vec3i& cell : walls.cells()) {
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
  }
  if (minX > maxX) {
    width = 0;
    height = 0;
    measured = false;
  } else {
    width = maxX - minX + 1;
    height = maxY - minY + 1;
    mazeMin = walls.cellToWorld({minX, minY, 0});
    // The +1 reaches the far side of the last cell: columns 0 to 18 make a width of 19 and end at
    // column 19.
    mazeMax = walls.cellToWorld({maxX + 1, maxY + 1, 0});
    measured = true;
  }
  // With the maze's top at 6 its bottom is 6 - height, and half a view of 7.25 gives 13.25 -
  // height, the same as the fallback.
  bottomLock = measured ? mazeMin.y + halfView().y : kBottomMargin - static_cast<float>(height);
}

engine::Vec2 CameraFollow::halfView() const {
  const engine::Camera* camera = m_camera ? m_camera : gameObject().getComponent<engine::Camera>();
  return camera ? camera->halfExtents() : kDefaultHalfView;
}

void CameraFollow::findPlayer() {
  players.clear();
  engine::Scene* s = scene();
  if (!s) return;
  engine::GameObject* chosen = nullptr;
  for (engine::GameObject* hero : s->findGameObjectsWithTag("Player")) {
    if (hero->isDestroyed()) continue;
    players.emplace_back(hero);
    if (!isTheMainPlayerDeath) {
      auto* p = hero->getComponent<Player>();
      if (!chosen && p && p->isTheMainPlayer) {
        chosen = hero;
        isTheMainPlayerDeath = true;
      }
    } else {
      chosen = hero;  // the last one of the list wins
    }
  }
  // When the search chooses nobody, the earlier references stay as they are.
  if (chosen) {
    player_g = chosen;
    player = &chosen->transform();
  }
}

engine::Vec2 CameraFollow::target(engine::Vec2 hero) const {
  if (!measured) return hero;
  const engine::Vec2 half = halfView();
  // Across: the maze in the middle when it fits, else the view's edges at its edges.
  float x = (mazeMin.x + mazeMax.x) / 2.0f;
  // The size test also keeps the clamp's lower bound below its upper one. A maze from -10 to 15
  // with a half view of 8.5 is 25 wide against 17, so x stays within -1.5 and 6.5.
  if (mazeMax.x - mazeMin.x > 2.0f * half.x) x = std::clamp(hero.x, mazeMin.x + half.x, mazeMax.x - half.x);
  // Up and down the same, with the statistics bar's band above the maze.
  const float top = mazeMax.y + kHudBand;
  float y = (mazeMin.y + top) / 2.0f;
  // With the maze from -7 to 6 the band lifts the top to 7.5; the span of 14.5 just fits a half
  // view of 7.25, so y rests at 0.25.
  if (top - mazeMin.y > 2.0f * half.y) y = std::clamp(hero.y, mazeMin.y + half.y, top - half.y);
  return {x, y};
}

void CameraFollow::update() {
  engine::GameObject* hero = player_g.alive();
  if (!hero) {
    player = nullptr;
    findPlayer();
    return;
  }
  const engine::Vec2 goal = target(hero->transform().position());
  const engine::Vec2 now = transform().position();
  // The share is per frame, not per second: a distance of 10 shrinks to 9, then 8.1.
  transform().setPosition(goal * 0.1f + now * 0.9f);
}

}  // namespace game
