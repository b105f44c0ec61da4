// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What any player sees of a level scene, read for the planner: the level grid's walls, the
// breakable blocks, every bomb with what is left of its fuse, every blast burning and what is left
// of it, and the power-ups lying about. The battle's bots and the campaign's autoplayer
// each add what their mode shows besides (players, creatures, the portal).
//
// Read again in the same scene it allocates nothing once its lists have grown.
#include <cstdint>
#include <vector>

#include "game/planner/Board.h"
#include "game/player/PowerUpKind.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game::planner {

struct SeenBomb {
  /// Its fuse is what is left of the countdown; a remote bomb's is left to the reader.
  BombSight sight;
  /// Seconds since it was laid.
  float age = 0.0f;
  const engine::GameObject* object = nullptr;
};

struct SeenPowerUp {
  Cell cell;
  PowerUpKind kind = PowerUpKind::Speed;
};

class LevelSight {
 public:
  /// Seconds a blast burns.
  static constexpr float kBlastLife = 0.5f;

  /// Reads the level grid (GameMap) and the bombs, blasts and power-ups of `scene`.
  void read(const engine::Scene& scene);

  /// Puts walls and blocks on `board`, sized to the level.
  void fillGrid(Board& board) const;

  Cell origin{};
  int width = 0;
  int height = 0;
  std::vector<SeenBomb> bombs;
  std::vector<BlastSight> blasts;
  std::vector<SeenPowerUp> powerUps;

 private:
  void visit(const engine::GameObject& object);
  /// Per cell: 0 floor, 1 wall, 2 block.
  std::vector<std::uint8_t> ground_;
};

}  // namespace game::planner
