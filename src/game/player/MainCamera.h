// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The camera of a level scene, "Main Camera" (tagged "MainCamera"): it shows 14.5 cells from
// its bottom edge to its top, so a level's rows fit under the statistics bar.
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

/// World units from the camera's centre to the top of its view.
inline constexpr float kLevelViewHalfHeight = 7.25f;

/// The camera object at `position`, clearing the screen to `background`.
engine::Camera& createMainCamera(engine::Scene& scene, engine::Vec2 position, engine::Color background);

}  // namespace game
