// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/ArtBook.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <numeric>

#include "game/content/art/PixelGrid.h"

namespace game::content {

// Collects drawn pictures under paths and packs them into atlas pages, giving one sprite for each
// path. Pictures and paths are stored apart: an entry holds a picture's index, so aliases share
// pixels, and byPath_ leads from a path to its entry. Packing runs in three steps: layout()
// decides places from sizes alone, makePage() copies pixels, and cut() makes the sprites. Since
// the first and last steps read no pixels, packReleasing() can free each picture's pixels as soon
// as they are copied.
void ArtBook::add(const std::string& path, engine::Image image) {
  // Both checks come before any change, so a refused picture leaves the book as it was.
  if (byPath_.count(path)) throw ArtError("art path '" + path + "' is drawn twice");
  if (image.width <= 0 || image.height <= 0) throw ArtError("art path '" + path + "' has an empty picture");
  pictures_.push_back(std::move(image));
  // The index is taken before the push, when size() is still the position the new entry will get.
  byPath_[path] = entries_.size();
  entries_.push_back({path, pictures_.size() - 1});
}

void ArtBook::addFrames(const std::string& prefix, std::vector<engine::Image> frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) add(prefix + "/" + std::to_string(i), std::move(frames[i]));
}

void ArtBook::append(ArtBook&& other) {
  // All paths are checked before anything moves, so a clash leaves both books whole.
  for (const auto& e : other.entries_)
    if (byPath_.count(e.path)) throw ArtError("art path '" + e.path + "' is drawn twice");
  // Picture indices of the other book shift by this: if this book holds 10 pictures, the other's
  // picture 3 becomes 13.
  const std::size_t offset = pictures_.size();
  for (auto& picture : other.pictures_) pictures_.push_back(std::move(picture));
  for (auto& e : other.entries_) {
    byPath_[e.path] = entries_.size();
    entries_.push_back({std::move(e.path), e.picture + offset});
  }
  // The other book's contents were moved out, so it is reset to a usable empty one.
  other = ArtBook{};
}

void ArtBook::alias(const std::string& path, const std::string& existing) {
  auto it = byPath_.find(existing);
  if (it == byPath_.end()) throw ArtError("art alias '" + path + "' names unknown path '" + existing + "'");
  if (byPath_.count(path)) throw ArtError("art path '" + path + "' is drawn twice");
  // Copies the picture's index, not the entry's, so an alias of an alias leads straight to the
  // same picture.
  std::size_t picture = entries_[it->second].picture;
  byPath_[path] = entries_.size();
  entries_.push_back({path, picture});
}

void ArtBook::aliasFrames(const std::string& prefix, const std::string& existingPrefix) {
  // Stops at the first number missing under the existing prefix; if there is no frame 0, nothing
  // is added and nothing is thrown.
  for (int i = 0; byPath_.count(existingPrefix + "/" + std::to_string(i)); ++i)
    alias(prefix + "/" + std::to_string(i), existingPrefix + "/" + std::to_string(i));
}

const engine::Image* ArtBook::find(const std::string& path) const {
  auto it = byPath_.find(path);
  // The pointer leads into the book's own storage and must not outlive it. After packReleasing()
  // the picture still has its size but no pixels.
  return it == byPath_.end() ? nullptr : &pictures_[entries_[it->second].picture];
}

std::vector<engine::Image> ArtBook::frames(const std::string& prefix) const {
  std::vector<engine::Image> out;
  for (int i = 0;; ++i) {
    const engine::Image* img = find(prefix + "/" + std::to_string(i));
    if (!img) break;
    out.push_back(*img);
  }
  return out;
}

struct ArtBook::Layout {
  struct Place {
    std::size_t page = 0;
    int x = 0, y = 0;
  };
  // One place for each picture, under the same index as in pictures_. Its x and y are the
  // picture's own corner, inside the gap.
  std::vector<Place> places;
  struct PageSize {
    int w = 0, h = 0;
  };
  std::vector<PageSize> pages;
};

std::vector<std::shared_ptr<engine::Sprite>> ArtBook::pack(int pageSize, const PageGroup& pageGroup) const {
  const Layout l = layout(pageSize, pageGroup);
  std::vector<std::shared_ptr<engine::Image>> atlas;
  for (std::size_t p = 0; p < l.pages.size(); ++p) atlas.push_back(makePage(l, p, true));
  return cut(l, atlas);
}

std::vector<std::shared_ptr<engine::Sprite>> ArtBook::packReleasing(int pageSize, const PageGroup& pageGroup,
                                                                    bool withPixels) {
  const Layout l = layout(pageSize, pageGroup);
  if (!withPixels) {
    std::vector<std::shared_ptr<engine::Image>> atlas;
    // Pages without pixels still get their width and height, so the sprites have the same
    // rectangles as with pixels.
    for (std::size_t p = 0; p < l.pages.size(); ++p) atlas.push_back(makePage(l, p, false));
    auto sprites = cut(l, atlas);
    // Swapping with an empty vector gives the memory up; clear() would keep the capacity.
    for (auto& picture : pictures_) std::vector<std::uint32_t>().swap(picture.pixels);
    return sprites;
  }
  // Page by page, each picture let go once it is on its page: the pictures and the pages
  // are never all in memory at once.
  std::vector<std::shared_ptr<engine::Image>> atlas;
  for (std::size_t p = 0; p < l.pages.size(); ++p) {
    atlas.push_back(makePage(l, p, true));
    for (std::size_t i = 0; i < pictures_.size(); ++i)
      if (l.places[i].page == p) std::vector<std::uint32_t>().swap(pictures_[i].pixels);
#ifdef __GLIBC__
    // Small pictures' memory goes back to the system only when asked; the next page is
    // a block of its own and could not use it.
    malloc_trim(0);
#endif
  }
  return cut(l, atlas);
}

std::shared_ptr<engine::Image> ArtBook::makePage(const Layout& l, std::size_t p, bool withPixels) const {
  auto page = std::make_shared<engine::Image>();
  page->width = l.pages[p].w;
  page->height = l.pages[p].h;
  page->renderMayKeepPixels = true;  // drawn once, never changed
  if (!withPixels) return page;
  // Starts fully transparent, which is what the gaps and unused corners remain.
  page->pixels.assign(static_cast<std::size_t>(page->width) * static_cast<std::size_t>(page->height), 0u);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (l.places[i].page != p) continue;
    const auto& img = pictures_[i];
    const auto* from = img.pixels.data();
    // Copies row by row, since the page is wider than the picture: on a page 64 wide with the
    // picture at (1, 1), its row 2 starts at index 3 * 64 + 1 = 193.
    for (int y = 0; y < img.height; ++y, from += img.width)
      std::copy(from, from + img.width,
                page->pixels.begin() +
                    static_cast<std::ptrdiff_t>((l.places[i].y + y) * page->width + l.places[i].x));
  }
  return page;
}

std::vector<std::shared_ptr<engine::Sprite>> ArtBook::cut(
    const Layout& l, const std::vector<std::shared_ptr<engine::Image>>& atlas) const {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  out.reserve(entries_.size());
  // Goes over paths, not pictures: aliases get sprites of their own that share a page and a
  // rectangle, in the order the paths were added.
  for (const auto& e : entries_) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = e.path;
    s->image = atlas[l.places[e.picture].page];
    s->x = l.places[e.picture].x;
    s->y = l.places[e.picture].y;
    s->w = pictures_[e.picture].width;
    s->h = pictures_[e.picture].height;
    s->pixelsPerUnit = 16.0f;
    out.push_back(std::move(s));
  }
  return out;
}

ArtBook::Layout ArtBook::layout(int pageSize, const PageGroup& pageGroup) const {
  // The gap goes on every side of a picture, so two neighbours on a page are at least two pixels
  // apart.
  constexpr int kGap = 1;
  // A picture's group is that of the first path it was drawn under.
  std::vector<std::string> group(pictures_.size());
  std::vector<bool> named(pictures_.size(), false);
  // Without a grouping function every group name stays empty, and all pictures count as one group.
  if (pageGroup)
    for (const auto& e : entries_)
      if (!named[e.picture]) {
        named[e.picture] = true;
        group[e.picture] = pageGroup(e.path);
      }
  // Shelf packing, tallest first: simple, and the art is mostly a few fixed sizes.
  std::vector<std::size_t> order(pictures_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // The group must be compared first: the page break below looks only at the previous picture,
    // so a scattered group would be split over many pages. Being stable, the sort keeps pictures
    // of equal size in the order they were added.
    if (group[a] != group[b]) return group[a] < group[b];
    if (pictures_[a].height != pictures_[b].height) return pictures_[a].height > pictures_[b].height;
    return pictures_[a].width > pictures_[b].width;
  });

  Layout l;
  auto& places = l.places;
  places.resize(pictures_.size());
  auto& pages = l.pages;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t openPage = kNone;
  int cursorX = 0, cursorY = 0, shelfH = 0;
  const std::string* openGroup = nullptr;
  for (std::size_t idx : order) {
    const auto& img = pictures_[idx];
    // Each group starts a page of its own.
    if (openGroup && *openGroup != group[idx]) openPage = kNone;
    openGroup = &group[idx];
    int w = img.width + 2 * kGap, h = img.height + 2 * kGap;
    if (w > pageSize || h > pageSize) {  // oversized: a page of its own
      // The open page and its cursor are left alone, so the next smaller picture of the same group
      // carries on where the shelf stopped.
      places[idx] = {pages.size(), kGap, kGap};
      pages.push_back({w, h});
      continue;
    }
    // With pages of 64 and 16 x 16 pictures, each takes 18: three stand at 0, 18 and 36, and the
    // fourth would reach 72, so it starts a shelf at y 18.
    if (openPage != kNone && cursorX + w > pageSize) {
      cursorX = 0;
      cursorY += shelfH;
      shelfH = 0;
    }
    // Tested after the shelf change, because moving down may be what runs off the page. In the
    // same example a fourth shelf would reach 72, so the tenth picture opens a new page.
    if (openPage == kNone || cursorY + h > pageSize) {
      openPage = pages.size();
      pages.push_back({0, 0});
      cursorX = cursorY = shelfH = 0;
    }
    places[idx] = {openPage, cursorX + kGap, cursorY + kGap};
    // A page grows only as far as it is used: nine such pictures make it 54 x 54, not 64 x 64.
    pages[openPage].w = std::max(pages[openPage].w, cursorX + w);
    pages[openPage].h = std::max(pages[openPage].h, cursorY + h);
    cursorX += w;
    shelfH = std::max(shelfH, h);
  }

  return l;
}

}  // namespace game::content
