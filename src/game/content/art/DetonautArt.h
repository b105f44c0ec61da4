// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detonaut body shared by the heroes and the detonaut bosses: an astronaut-like
// demolition suit with a round helmet, a dark visor with glowing eyes and a head lamp.
// Looks differ by palette and by an optional cape.
//
// Palette characters: K outline, W w s suit (light, shade, dark), A a accent (gloves,
// boots, air tank), B belt, L l lamp and buckle, D chest light, V v visor, H visor
// glint, E eyes; a caped look adds C c (cape, cape shade).
#include <string>

#include "engine/render/Image.h"
#include "game/content/art/ArtBook.h"
#include "game/content/art/Palette.h"

namespace game::content {

struct DetonautLook {
  Palette palette;
  bool caped = false;
};

/// Adds Idle/<Dir>/0, Walk/<Dir>/0..3, Death/0..6, Portal/0..7 and Kick/<Right|Left>/0..1
/// under `prefix` (16x24 each).
void addDetonaut(ArtBook& book, const std::string& prefix, const DetonautLook& look);

/// The look standing and facing the viewer (shop previews, menus).
engine::Image detonautFront(const DetonautLook& look);

/// Looks of the hero folders (DEFAULT1, DEFAULT2, YELLOW_DETONAUT, BATMAN, SUPERMAN).
DetonautLook heroLook(const std::string& folder);

}  // namespace game::content
