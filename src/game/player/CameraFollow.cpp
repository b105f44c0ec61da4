#include "game/player/CameraFollow.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/Tilemap.h"
#include "game/player/Player.h"

namespace game {

void CameraFollow::start() {
  m_camera = gameObject().getComponent<engine::Camera>();
  if (engine::Scene* s = scene()) {
    if (engine::GameObject* grid = s->findWithTag("Grid"))
      if (engine::GameObject* walls = grid->findChild("Walls"))
        tilemap = walls->getComponent<engine::Tilemap>();
  }
  findPlayer();
  if (auto* walls = tilemap.get()) measure(*walls);
}

void CameraFollow::measure(const engine::Tilemap& walls) {
  int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
  int minY = std::numeric_limits<int>::max(), maxY = std::numeric_limits<int>::min();
  for (const engine::Vec3i& cell : walls.cells()) {
    minX = std::min(minX, cell.x);
    maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y);
    maxY = std::max(maxY, cell.y);
  }
  if (minX > maxX) {
    szerokosc = 0;
    wysokosc = 0;
  } else {
    szerokosc = maxX - minX + 1;
    wysokosc = maxY - minY + 1;
  }
  blokada_dolu = kBottomMargin - static_cast<float>(wysokosc);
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
  if (chosen) {
    player_g = chosen;
    player = &chosen->transform();
  }
}

engine::Vec2 CameraFollow::target(engine::Vec2 hero) const {
  float y = hero.y;
  if (y > kTopY)
    y = kTopY;
  else if (y < blokada_dolu)
    y = blokada_dolu;
  float x = hero.x;
  const float right = static_cast<float>(szerokosc) - kRightMargin;
  if (x < kLeftX)
    x = kLeftX;
  else if (x > right)
    x = right;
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
  transform().setPosition(goal * 0.1f + now * 0.9f);
}

}  // namespace game
