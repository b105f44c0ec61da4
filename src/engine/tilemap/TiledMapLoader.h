// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads Tiled JSON maps (.tmj) as Tiled itself saves them:
// - tile layers with "data" as an array, a CSV string or uncompressed base64
//   (little-endian 32-bit gids); infinite maps' "chunks"; layers inside groups;
//   compressed data (zlib, gzip, zstd) is refused with a message saying how to save;
// - any number of tilesets, embedded or external JSON (.tsj/.json, relative to the
//   map); each gid belongs to the tileset with the largest firstgid not above it;
// - flip bits of a gid (horizontal, vertical, anti-diagonal, hexagonal rotation) go
//   into the cell's TileFlags and are masked off the id;
// - custom properties of the map, tilesets and tiles (bool, int, float, string,
//   colour, file, object, class).
//
// Tile properties the engine reads (a tileset's properties are defaults for its tiles):
//   name         the tile's name (e.g. "noRespBlock"); default "<tileset>_<id>"
//   collider     "Grid" or "None" (or a bool); default None
//   template     resource path of the template an object tile stands for
//   instantiate  bool: the tile map creates the template itself when the tile is placed
//   sprite       resource path of a registered Sprite asset
//
// Every problem raises TiledMapError naming the file: missing file, bad JSON, a
// gid outside every tileset, data of the wrong length, an unsupported format.
//
// Sizes are checked before the data they describe is read, so a refused file costs
// milliseconds: a file holds at most 16 MB (and a million JSON values, nested at most 64
// deep); a map has at least one cell and at most 256 x 256, each finite layer the map's
// own size, an infinite map's chunks within 256 x 256 together; a tile size given as 0
// is refused.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tilemap/TiledMap.h"
#include "engine/tilemap/TiledMapError.h"

namespace engine {

class TiledMapLoader {
 public:
  /// Turns the loader's plain tile for `desc` into the tile the map will hold; return
  /// `base` itself or a tile of a derived type copied from it.
  using TileFactory =
      std::function<std::shared_ptr<Tile>(const TiledTileDesc& desc, std::shared_ptr<Tile> base)>;
  /// Picture of a tile; nullptr is fine (headless).
  using SpriteResolver = std::function<std::shared_ptr<const Sprite>(const TiledTileDesc& desc)>;

  struct Options {
    TileFactory tileFactory;
    /// Default: the Sprite asset named by the tile's "sprite" property, if registered.
    SpriteResolver spriteResolver;
    int leftEdge = -10;
    int topEdge = 6;
  };

  /// Reads the map file at `path`. Throws TiledMapError.
  static TiledMap load(const std::string& path, const Options& options);
  static TiledMap load(const std::string& path) { return load(path, Options{}); }
  /// Reads a map from text; `path` is used for messages and `baseDir` to find
  /// external tilesets. Throws TiledMapError.
  static TiledMap parse(const std::string& text, const std::string& path, const std::string& baseDir,
                        const Options& options);
};

}  // namespace engine
