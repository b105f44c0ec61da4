#include "game/content/art/RegisterArt.h"

#include "engine/core/Resources.h"

namespace game::content {
namespace {

struct PackedArt {
  ArtBook book;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

const PackedArt& packedArt() {
  static const PackedArt packed = [] {
    PackedArt p;
    p.book = drawArtBook();
    p.sprites = p.book.pack();
    return p;
  }();
  return packed;
}

}  // namespace

const ArtBook& artBook() { return packedArt().book; }

void registerArt() {
  const PackedArt& art = packedArt();
  for (std::size_t i = 0; i < art.sprites.size(); ++i)
    engine::Resources::registerAsset<engine::Sprite>(art.book.entries()[i].path, art.sprites[i]);
}

std::vector<std::shared_ptr<const engine::Sprite>> spriteFrames(const std::string& prefix) {
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  for (int i = 0;; ++i) {
    auto s = engine::Resources::loadAsset<engine::Sprite>(prefix + "/" + std::to_string(i));
    if (!s) break;
    frames.push_back(std::move(s));
  }
  return frames;
}

}  // namespace game::content
