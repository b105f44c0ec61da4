// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every ordinary creature's pictures share (EnemyArt.cpp).
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/Palette.h"

namespace game::content {

class ArtBook;

/// A kind drawn either once for every heading (`all`) or facing down and right, the
/// back view being the front with the face characters painted over (`backPalette`).
struct EnemySheet {
  std::string_view name;
  Palette palette;
  const char* all = nullptr;
  const char* down = nullptr;
  const char* right = nullptr;
  Palette backPalette = palette;
  float opacity = 1.0f;
};

/// Draws every kind of `kinds` from its sheet (found by name): Walk/<Dir> and Death under
/// Sprites/Enemies/<Kind>. Throws ArtError for a kind without a sheet, a heading-dependent
/// kind drawn once for all headings, or a frame count other than the roster's.
void drawEnemyRoster(ArtBook& book, const std::vector<EnemySheet>& sheets, std::span<const EnemyKind> kinds);

/// Five frames from a creature's front picture: a white flash, a squashed blush, a puff
/// that carries it off, the smoke, and nothing.
std::vector<engine::Image> enemyDeathFrames(const engine::Image& front);

}  // namespace game::content
