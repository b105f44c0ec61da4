// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleArt.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/content/art/Colours.h"
#include "game/content/art/DetonautArt.h"
#include "game/content/art/ImageOps.h"
#include "game/content/art/Palette.h"
#include "game/content/art/PixelGrid.h"

namespace game {

namespace {

using content::ArtBook;
using content::rgb;
namespace c = content::colours;

// Starts from the DEFAULT1 hero's look and swaps palette entries by letter, so both players share
// one base look and differ in colours. Only "DEFAULT3" is tested by name; every other folder gets
// the violet suit, so a further entry in kBattleHeroFolders needs its own branch here.
content::DetonautLook playerLook(std::string_view folder) {
  const content::DetonautLook base = content::heroLook("DEFAULT1");
  if (folder == "DEFAULT3")  // green suit, yellow trim
    return {base.palette.with("Hero/DEFAULT3", {{'W', rgb(0x8ee89a)},
                                                {'w', rgb(0x52b866)},
                                                {'s', rgb(0x2f7a44)},
                                                {'A', c::kYellow},
                                                {'a', c::kGold},
                                                {'B', c::kDarkPine},
                                                {'D', c::kYellow}}),
            false};
  // DEFAULT4: violet suit, orange trim
  return {base.palette.with("Hero/DEFAULT4", {{'W', rgb(0xcaa2ff)},
                                              {'w', rgb(0x9a6ae0)},
                                              {'s', rgb(0x6a3ea8)},
                                              {'A', c::kOrange},
                                              {'a', c::kRust},
                                              {'B', c::kPlum},
                                              {'D', c::kOrange}}),
          false};
}

}  // namespace

void drawBattleArt(ArtBook& book) {
  for (std::string_view folder : kBattleHeroFolders)
    content::addDetonaut(book, "Sprites/Players/" + std::string(folder), playerLook(folder));
}

// The drawing and packing run on the first call only, while the registration loop runs on each
// call. That is how the sprites come back after the asset registry has been cleared.
void registerBattleArt() {
  struct Packed {
    ArtBook book;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
  };
  // The book is kept beside the sprites because the loop below still needs its paths on later
  // calls.
  static const Packed packed = [] {
    Packed p;
    drawBattleArt(p.book);
    p.sprites = p.book.pack();
    return p;
  }();
  // Paths and sprites are matched by index, so this relies on pack() giving one sprite per entry,
  // in the order of entries().
  for (std::size_t i = 0; i < packed.sprites.size(); ++i)
    engine::Resources::registerAsset<engine::Sprite>(packed.book.entries()[i].path, packed.sprites[i]);
}

}  // namespace game
