/*
 * Empty bodies for four drawing steps, leaving the book untouched.
 */
#include "game/content/art/ArtParts.h"

namespace game::content {
void drawDetonautBosses(ArtBook&) {}
void drawArion(ArtBook&) {}
void drawBosses(ArtBook&) {}
void drawUi(ArtBook&) {}
}  // namespace game::content
