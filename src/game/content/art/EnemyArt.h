#pragma once
// What every ordinary creature's pictures share (EnemyArt.cpp).
#include <vector>

#include "engine/render/Image.h"

namespace game::content {

/// Five frames from a creature's front picture: a white flash, a squashed blush, a puff
/// that carries it off, the smoke, and nothing.
std::vector<engine::Image> enemyDeathFrames(const engine::Image& front);

}  // namespace game::content
