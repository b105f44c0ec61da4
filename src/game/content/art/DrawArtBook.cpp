// SPDX-License-Identifier: GPL-3.0-or-later
#include <future>
#include <vector>

#include "game/content/art/ArtParts.h"
#include "game/content/art/RegisterArt.h"

namespace game::content {

const std::vector<std::vector<ArtUnit>>& artParts() {
  // Effects come first: other units reuse the smoke and sparkle frames. The units share
  // nothing but the book they draw into, so the parts can be drawn side by side.
  static const std::vector<std::vector<ArtUnit>> parts{
      {drawEffects, drawHeroes, drawDetonautBosses, drawEnemies},
      {drawLaterEnemies, drawArion, drawBosses},
      {drawBlocks, drawTiles, drawBombs, drawItems, drawUi},
  };
  return parts;
}

ArtBook drawArtBook() {
  // Each part on a thread of its own, joined in order: the same book one thread draws.
  const auto& parts = artParts();
  auto drawPart = [](const std::vector<ArtUnit>& units) {
    ArtBook part;
    for (ArtUnit unit : units) unit(part);
    return part;
  };
  std::vector<std::future<ArtBook>> later;
  for (std::size_t i = 1; i < parts.size(); ++i)
    later.push_back(std::async(std::launch::async, drawPart, std::cref(parts[i])));
  ArtBook book = drawPart(parts.front());
  for (auto& part : later) book.append(part.get());
  return book;
}

}  // namespace game::content
