#pragma once
// Keeps the level camera on the local hero, covering a tenth of the remaining distance
// every frame, within bounds taken from the size of the walled maze: x in
// [-1.5, szerokosc - 18.5], y in [13.25 - wysokosc, 0.25] (the maze's top-left outer corner
// at (-10, 6), a view 14.5 units high). Once the local hero is gone it follows the last hero
// of a fresh search, or stays where it is.
//
// The scene assembly puts it on the camera object; it finds the walls through the object
// tagged "Grid" ("<grid name>/Walls") and the heroes by the tag "Player".
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
class Tilemap;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow : public engine::ComponentOf<CameraFollow> {
 public:
  engine::Camera* m_camera = nullptr;
  engine::ComponentRef<engine::Tilemap> tilemap;
  std::vector<engine::ObjectRef> players;
  engine::ObjectRef player_g;
  engine::Transform* player = nullptr;
  /// Set once the local hero has been found; afterwards any hero may be followed.
  bool isTheMainPlayerDeath = false;
  /// Width and height of the walled area, in cells.
  std::int32_t szerokosc = 0;
  std::int32_t wysokosc = 0;
  /// Lowest camera y: 13.25 - wysokosc.
  float blokada_dolu = 0.0f;

  static constexpr float kTopY = 0.25f;
  static constexpr float kLeftX = -1.5f;
  static constexpr float kRightMargin = 18.5f;
  static constexpr float kBottomMargin = 13.25f;

  /// Measures the walled area of `walls` (first to last column, lowest to highest row
  /// holding a tile).
  void measure(const engine::Tilemap& walls);
  /// Chooses the hero to follow.
  void findPlayer();
  /// The clamped point the camera heads for when the hero stands at `hero`.
  engine::Vec2 target(engine::Vec2 hero) const;

  void start() override;
  void update() override;
};

}  // namespace game
