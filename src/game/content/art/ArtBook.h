// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures before they become sprites: every picture under its resource
// path, in the order drawn. Several paths may share one picture (an enemy that looks
// the same in every heading). Packing puts the pictures on a few atlas pages so the
// renderer uploads a handful of textures instead of hundreds.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace game::content {

class ArtBook {
 public:
  struct Entry {
    std::string path;
    /// Index into pictures().
    std::size_t picture = 0;
  };

  /// Adds `image` under `path`. Throws ArtError for a path already used or an empty picture.
  void add(const std::string& path, engine::Image image);
  /// Adds frames under prefix + "/0", prefix + "/1", ...
  void addFrames(const std::string& prefix, std::vector<engine::Image> frames);
  /// Takes over every picture and path of `other` after this book's own, as if they had
  /// been drawn here. Throws ArtError for a path both books have.
  void append(ArtBook&& other);
  /// `path` shows the same picture as `existing`. Throws ArtError when `existing` is unknown.
  void alias(const std::string& path, const std::string& existing);
  /// Aliases every frame prefix/0.. of `existingPrefix` under `prefix`.
  void aliasFrames(const std::string& prefix, const std::string& existingPrefix);

  /// The picture at `path`, or nullptr.
  const engine::Image* find(const std::string& path) const;
  /// The frames prefix/0, prefix/1, ... up to the first missing one.
  std::vector<engine::Image> frames(const std::string& prefix) const;
  const std::vector<Entry>& entries() const { return entries_; }
  const std::vector<engine::Image>& pictures() const { return pictures_; }

  /// Names the page group of a path; pictures of different groups never share a page.
  using PageGroup = std::function<std::string(const std::string& path)>;
  /// One sprite per entry, in entries() order, cut from atlas pages of at most
  /// `pageSize` pixels square (a picture larger than that gets a page of its own).
  /// Pictures keep a transparent pixel of space around them so filtering never bleeds.
  /// With `pageGroup`, art seen only in some places (the bosses' in their arenas) gets
  /// pages of its own, which the renderer then uploads only where it is drawn.
  std::vector<std::shared_ptr<engine::Sprite>> pack(int pageSize = 1024,
                                                    const PageGroup& pageGroup = {}) const;
  /// As pack, letting go of each picture's pixels once it is on its page (their sizes
  /// stay): for a book that is packed once and then dropped. Without `withPixels` the
  /// pages only have their sizes, for a run that never shows a picture.
  std::vector<std::shared_ptr<engine::Sprite>> packReleasing(int pageSize = 1024,
                                                             const PageGroup& pageGroup = {},
                                                             bool withPixels = true);

 private:
  struct Layout;
  Layout layout(int pageSize, const PageGroup& pageGroup) const;
  std::shared_ptr<engine::Image> makePage(const Layout& l, std::size_t page, bool withPixels) const;
  std::vector<std::shared_ptr<engine::Sprite>> cut(
      const Layout& l, const std::vector<std::shared_ptr<engine::Image>>& atlas) const;
  std::vector<engine::Image> pictures_;
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t> byPath_;
};

}  // namespace game::content
