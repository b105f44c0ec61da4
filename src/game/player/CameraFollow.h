// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the level camera on the local hero, covering a tenth of the remaining distance
// every frame, within bounds taken from the walled maze: the view's edges stop at the
// maze's edges (with a band of kHudBand at the top for the statistics bar). On an axis on
// which the whole maze fits in the view there is nothing to follow: the maze sits in the
// middle and the camera stays still. With the view of the original layout (8.5 units
// either side, 7.25 up and down) and the maze's top-left outer corner at (-10, 6) the
// bounds are x in [-1.5, width - 18.5] and y in [13.25 - height, 0.25]. Once the
// local hero is gone it follows the last hero of a fresh search, or stays where it is.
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
  std::int32_t width = 0;
  std::int32_t height = 0;
  /// Lowest camera y: 13.25 - height in the original layout.
  float bottomLock = 0.0f;
  /// The walled area's outer corners, world units; unset while no wall was measured.
  engine::Vec2 mazeMin{}, mazeMax{};
  bool measured = false;

  static constexpr float kTopY = 0.25f;
  static constexpr float kLeftX = -1.5f;
  static constexpr float kRightMargin = 18.5f;
  static constexpr float kBottomMargin = 13.25f;
  /// Height kept free above the maze for the statistics bar, world units.
  static constexpr float kHudBand = 1.5f;
  /// Half the view of the original layout, used when there is no camera.
  static constexpr engine::Vec2 kDefaultHalfView{8.5f, 7.25f};

  /// Measures the walled area of `walls` (first to last column, lowest to highest row
  /// holding a tile).
  void measure(const engine::Tilemap& walls);
  /// Chooses the hero to follow.
  void findPlayer();
  /// The clamped point the camera heads for when the hero stands at `hero`.
  engine::Vec2 target(engine::Vec2 hero) const;
  /// Half the camera's view in world units (kDefaultHalfView without a camera).
  engine::Vec2 halfView() const;

  void start() override;
  void update() override;
};

}  // namespace game
