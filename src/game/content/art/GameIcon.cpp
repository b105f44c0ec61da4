// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/GameIcon.h"

#include <stdexcept>
#include <string>

#include "game/content/art/ArtBook.h"
#include "game/content/art/ArtParts.h"
#include "game/content/art/ImageOps.h"

namespace game::content {

// Draws the bomb art into a temporary book, picks one fuse frame and enlarges it by a whole
// factor: size 48 turns each art pixel into a 3 x 3 block.
engine::Image gameIcon(int size) {
  if (size <= 0 || size % kIconArtSize != 0)
    throw std::invalid_argument("icon size " + std::to_string(size) + " is not a multiple of " +
                                std::to_string(kIconArtSize));
  // Only the bombs are drawn, not the whole book.
  ArtBook bombs;
  drawBombs(bombs);
  const engine::Image* bomb = bombs.find("Sprites/Bomb/Fuse/1");
  // A frame of another size would scale to something other than size x size.
  if (!bomb || bomb->width != kIconArtSize || bomb->height != kIconArtSize)
    throw std::logic_error("the bomb art is no longer the icon's 16 x 16 pixels");
  return enlarged(*bomb, size / kIconArtSize);
}

}  // namespace game::content
