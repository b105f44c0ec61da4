// SPDX-License-Identifier: GPL-3.0-or-later
#include <future>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/RegisterArt.h"

namespace game::content {

const std::vector<std::vector<ArtUnit>>& artParts() {
  // Effects come first: other units reuse the smoke and sparkle frames. The units share
  // nothing but the book they draw into, so the parts can be drawn side by side; the user
  // interface's buttons, each with its break, take as long as the other parts.
  static const std::vector<std::vector<ArtUnit>> parts{
      {drawEffects, drawHeroes, drawDetonautBosses, drawEnemies},
      {drawLaterEnemies, drawArion, drawBosses, drawBlocks, drawTiles, drawBombs, drawItems},
      {drawUi},
  };
  return parts;
}

namespace {
ArtBook drawPart(const std::vector<ArtUnit>& units) {
  ArtBook part;
  for (ArtUnit unit : units) unit(part);
  return part;
}
}  // namespace

std::vector<std::future<ArtBook>> startLaterArtParts() {
  const auto& parts = artParts();
  std::vector<std::future<ArtBook>> later;
  for (std::size_t i = 1; i < parts.size(); ++i)
    later.push_back(std::async(std::launch::async, drawPart, std::cref(parts[i])));
  return later;
}

ArtBook finishArtBook(std::vector<std::future<ArtBook>>& later) {
  // Joined in order: the same book one thread draws.
  ArtBook book = drawPart(artParts().front());
  for (auto& part : later) book.append(part.get());
  later.clear();
  return book;
}

ArtBook drawArtBook() {
  auto later = startLaterArtParts();
  return finishArtBook(later);
}

}  // namespace game::content
