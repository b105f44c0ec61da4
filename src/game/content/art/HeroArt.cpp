// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ArtParts.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/art/DetonautArt.h"

namespace game::content {

// Adds each player folder's Detonaut pictures to the book under Sprites/Players, with the look
// chosen by folder name.
void drawHeroes(ArtBook& book) {
  for (auto folder : kPlayerFolders) {
    std::string f(folder);
    addDetonaut(book, "Sprites/Players/" + f, heroLook(f));
  }
}

}  // namespace game::content
