// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing units of the art book, one per family of pictures; each adds its
// pictures under the paths that ArtPaths.h lists.
#include <future>
#include <vector>

#include "game/content/art/ArtBook.h"

namespace game::content {

void drawHeroes(ArtBook& book);
void drawDetonautBosses(ArtBook& book);
void drawEnemies(ArtBook& book);
void drawLaterEnemies(ArtBook& book);
void drawArion(ArtBook& book);
void drawBosses(ArtBook& book);
void drawBlocks(ArtBook& book);
void drawTiles(ArtBook& book);
void drawBombs(ArtBook& book);
void drawItems(ArtBook& book);
void drawEffects(ArtBook& book);
void drawUi(ArtBook& book);

/// One drawing unit of the art.
using ArtUnit = void (*)(ArtBook& book);
/// The units in the order their pictures go into the book, in parts drawn side by side.
const std::vector<std::vector<ArtUnit>>& artParts();
/// Every part but the first, each started on a thread of its own.
std::vector<std::future<ArtBook>> startLaterArtParts();
/// Draws the first part here, then joins the later ones in order: the book one thread
/// draws. `later` is empty afterwards.
ArtBook finishArtBook(std::vector<std::future<ArtBook>>& later);

}  // namespace game::content
