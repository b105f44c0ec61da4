#include "game/content/art/ArtParts.h"
#include "game/content/art/RegisterArt.h"

namespace game::content {

ArtBook drawArtBook() {
  ArtBook book;
  // Effects come first: other units reuse the smoke and sparkle frames.
  drawEffects(book);
  drawHeroes(book);
  drawDetonautBosses(book);
  drawEnemies(book);
  drawLaterEnemies(book);
  drawArion(book);
  drawBosses(book);
  drawBlocks(book);
  drawTiles(book);
  drawBombs(book);
  drawItems(book);
  drawUi(book);
  return book;
}

}  // namespace game::content
