// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/RegisterArt.h"

#include <atomic>
#include <future>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Resources.h"
#include "game/content/art/ArtParts.h"

namespace game::content {
namespace {

struct PackedArt {
  std::vector<std::string> paths;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

std::atomic<bool>& pixelsWanted() {
  static std::atomic<bool> wanted{true};
  return wanted;
}

PackedArt drawAndPack(std::vector<std::future<ArtBook>>& later) {
  ArtBook book = finishArtBook(later);
  PackedArt p;
  // The menu and most levels show neither bosses nor enemies: their pictures go on pages
  // of their own, so a texture holds them only where they are drawn. The black hero
  // walks in the menu, so his pictures stay with the common ones.
  p.sprites = book.packReleasing(
      1024,
      [](const std::string& path) -> std::string {
        if (path.rfind("Sprites/Bosses/BlackDetonaut/", 0) == 0) return {};
        for (const char* own : {"Sprites/Bosses/", "Sprites/Enemies/"})
          if (path.rfind(own, 0) == 0) return own;
        return {};
      },
      pixelsWanted());
  p.paths.reserve(book.entries().size());
  for (const auto& e : book.entries()) p.paths.push_back(e.path);
  return p;
}

PackedArt drawAndPackReleasing(std::vector<std::future<ArtBook>>& later) {
  PackedArt p = drawAndPack(later);
#ifdef __GLIBC__
  // The book's separate pictures are gone now (the atlas pages hold every one of them),
  // but the allocator would keep their pages for this thread, which draws nothing more.
  malloc_trim(0);
#endif
  return p;
}

std::atomic<bool>& packingStarted() {
  static std::atomic<bool> started{false};
  return started;
}

/// The art, drawn once per process on a thread of its own.
const std::shared_future<PackedArt>& packing() {
  static const std::shared_future<PackedArt> art = [] {
    packingStarted() = true;
    // The later parts are started from here rather than from the packing thread: on a busy
    // machine a thread takes milliseconds to start running, and one started by another
    // thread would wait for both.
    auto later = std::make_shared<std::vector<std::future<ArtBook>>>(startLaterArtParts());
    return std::async(std::launch::async, [later] { return drawAndPackReleasing(*later); }).share();
  }();
  return art;
}

}  // namespace

void prepareArt() { packing(); }

void finishArt() {
  if (packingStarted()) packing().wait();
}

void registerArt() {
  const PackedArt& art = packing().get();
  for (std::size_t i = 0; i < art.sprites.size(); ++i)
    engine::Resources::registerAsset<engine::Sprite>(art.paths[i], art.sprites[i]);
}

void keepNoArtPixels() { pixelsWanted() = false; }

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
