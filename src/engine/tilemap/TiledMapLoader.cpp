// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tilemap/TiledMapLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/BoundedFile.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The top four bits of a stored tile id are flags and the low 28 are the id. The stored value
// 2147483649 is 0x80000001: tile 1 flipped horizontally.
constexpr std::uint32_t kFlipX = 0x80000000u;
constexpr std::uint32_t kFlipY = 0x40000000u;
constexpr std::uint32_t kDiagonal = 0x20000000u;
constexpr std::uint32_t kHexRotate = 0x10000000u;
constexpr std::uint32_t kIdMask = 0x0FFFFFFFu;
// Level files are outside input (hand-made, or from anywhere), so their size is bounded
// before they are read: far beyond any level (the largest are about 41 x 13) yet small
// enough that a refused file costs milliseconds and an accepted one little memory.
constexpr int kMaxSide = 256;
// A 256 x 256 layer takes at most about 800 KB of text and 65536 values, so these hold
// many layers and every tileset besides.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
// Values and nesting of the JSON itself, so no text within the byte limit can make the
// parsed document much larger than its file, or deep enough to exhaust the stack.
constexpr std::size_t kMaxJsonValues = 1'000'000;
constexpr int kMaxJsonDepth = 64;

std::string readFile(const std::string& path) {
  BoundedRead read = readBoundedFile(path, kMaxFileBytes);
  if (read.tooLarge)
    throw TiledMapError(path, "is " + std::to_string(read.size / (1024 * 1024)) +
                                  " MB; level files are at most " +
                                  std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB");
  if (!read.text) throw TiledMapError(path, "cannot open file (" + read.why + ")");
  return std::move(*read.text);
}

// Turns text into a JSON document, throwing TiledMapError for whatever is refused. The size is
// tested here as well because parse() can be handed text that never went through readFile().
json parseJson(const std::string& text, const std::string& path) {
  if (text.size() > kMaxFileBytes)
    throw TiledMapError(path, "is more than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                                  " MB; level files are at most that");
  std::size_t values = 0;
  // The parser calls this as it goes, so a limit stops the parse where it is passed and not after
  // the document is built. The throw is a TiledMapError, not a json::exception, so the catch below
  // lets it through with its own message.
  auto guard = [&](int depth, json::parse_event_t event, json&) {
    // The outermost container reports depth 0, so 64 nested levels pass and a 65th is refused.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TiledMapError(path, "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    if (event == json::parse_event_t::value && ++values > kMaxJsonValues)
      throw TiledMapError(path, "holds more than " + std::to_string(kMaxJsonValues) + " values");
    return true;
  };
  try {
    return json::parse(text, guard);
  } catch (const json::exception& e) {  // syntax errors, and numbers too large for a double
    throw TiledMapError(path, std::string("not valid JSON (") + e.what() + ")");
  }
}

/// Reads one object member with a clear message on a missing or mistyped value.
class Reader {
 public:
  // The file is the one named in the messages. A tileset read from its own file gets a Reader of
  // its own, so its errors do not blame the map.
  explicit Reader(std::string file) : file_(std::move(file)) {}
  [[noreturn]] void fail(const std::string& reason) const { throw TiledMapError(file_, reason); }
  const std::string& file() const { return file_; }

  const json& member(const json& obj, const char* key, const std::string& where) const {
    if (!obj.is_object()) fail(where + " is not a JSON object");
    auto it = obj.find(key);
    if (it == obj.end()) fail(where + " has no \"" + key + "\"");
    return *it;
  }
  std::int64_t integer(const json& obj, const char* key, const std::string& where) const {
    const json& v = member(obj, key, where);
    if (!v.is_number_integer()) fail(where + ": \"" + key + "\" is not an integer");
    return v.get<std::int64_t>();
  }
  std::int64_t integerOr(const json& obj, const char* key, std::int64_t fallback,
                         const std::string& where) const {
    if (!obj.is_object() || !obj.contains(key)) return fallback;
    return integer(obj, key, where);
  }
  // An integer from 0 to 1,000,000, so the result fits an int and a product of two, taken in 64
  // bits, cannot overflow. Without a fallback the member is required; with one, it may be absent
  // but must still be valid when present.
  int count(const json& obj, const char* key, const std::string& where,
            std::optional<int> fallback = {}) const {
    std::int64_t v =
        fallback && !(obj.is_object() && obj.contains(key)) ? *fallback : integer(obj, key, where);
    if (v < 0 || v > 1'000'000) fail(where + ": \"" + key + "\" is out of range (" + std::to_string(v) + ")");
    return static_cast<int>(v);
  }
  std::string string(const json& obj, const char* key, const std::string& where) const {
    const json& v = member(obj, key, where);
    if (!v.is_string()) fail(where + ": \"" + key + "\" is not a string");
    return v.get<std::string>();
  }
  // JSON null counts as absent here, unlike in boolean() and count(), where a null is a mistyped
  // value and fails.
  std::string stringOr(const json& obj, const char* key, const std::string& fallback,
                       const std::string& where) const {
    if (!obj.is_object() || !obj.contains(key) || obj.at(key).is_null()) return fallback;
    return string(obj, key, where);
  }
  bool boolean(const json& obj, const char* key, bool fallback, const std::string& where) const {
    if (!obj.is_object() || !obj.contains(key)) return fallback;
    const json& v = obj.at(key);
    if (!v.is_boolean()) fail(where + ": \"" + key + "\" is not true or false");
    return v.get<bool>();
  }

 private:
  std::string file_;
};

TiledProperties::Value valueOf(const json& v, const std::string& type, const Reader& r,
                               const std::string& where) {
  if (type == "bool") {
    if (!v.is_boolean()) r.fail(where + " should be a bool");
    return v.get<bool>();
  }
  if (type == "int" || type == "object") {
    if (!v.is_number_integer()) r.fail(where + " should be an integer");
    return v.get<std::int64_t>();
  }
  if (type == "float") {
    if (!v.is_number()) r.fail(where + " should be a number");
    return v.get<double>();
  }
  if (type == "string" || type == "color" || type == "file") {
    if (!v.is_string()) r.fail(where + " should be a string");
    return v.get<std::string>();
  }
  if (type == "class") return v.dump();
  if (!type.empty()) r.fail(where + " has unknown type \"" + type + "\"");
  // Old files leave the type out; take it from the value.
  if (v.is_boolean()) return v.get<bool>();
  // This test must come before is_number(), which is true for integers as well; the other way
  // round 5 would be stored as the double 5.0.
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// Accepts two layouts: an object of name to value with the types in a separate `propertytypes`, or
// a list of entries with name, type and value. Without a `properties` member the result is empty.
TiledProperties readProperties(const json& owner, const Reader& r, const std::string& where) {
  TiledProperties props;
  if (!owner.is_object() || !owner.contains("properties")) return props;
  const json& list = owner.at("properties");
  if (list.is_object()) {  // the form written before Tiled 1.2
    const json* types = owner.contains("propertytypes") ? &owner.at("propertytypes") : nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
      std::string type = types && types->contains(it.key()) && types->at(it.key()).is_string()
                             ? types->at(it.key()).get<std::string>()
                             : std::string{};
      props.set(it.key(), valueOf(it.value(), type, r, where + " property \"" + it.key() + "\""));
    }
    return props;
  }
  if (!list.is_array()) r.fail(where + ": \"properties\" is not a list");
  for (const json& p : list) {
    std::string name = r.string(p, "name", where + " property");
    std::string type = r.stringOr(p, "type", "", where + " property \"" + name + "\"");
    props.set(name, valueOf(r.member(p, "value", where + " property \"" + name + "\""), type, r,
                            where + " property \"" + name + "\""));
  }
  return props;
}

// Decodes base64, skipping whitespace, by collecting 6 bits per character and emitting a byte
// whenever 8 are held. `AQAA` gives the sextets 0, 16, 0, 0 and so the bytes 1, 0, 0.
std::vector<std::uint8_t> decodeBase64(const std::string& text, const Reader& r, const std::string& where) {
  auto sextet = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = sextet(c);
    if (v < 0 || padding) r.fail(where + ": \"data\" is not valid base64");
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFFu));
    }
  }
  return out;
}

// Takes the value as 64-bit because an id with its horizontal flip bit set exceeds a signed 32-bit
// int, while anything beyond 4294967295 must be refused and not wrapped to another tile.
std::uint32_t gidOf(std::int64_t v, const Reader& r, const std::string& where) {
  if (v < 0 || v > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
    r.fail(where + ": tile id " + std::to_string(v) + " is out of range");
  return static_cast<std::uint32_t>(v);
}

/// The gids of one data block (a layer's "data" or a chunk's), row-major, width * height entries.
std::vector<std::uint32_t> readData(const json& owner, const std::string& encoding,
                                    const std::string& compression, std::size_t expected, const Reader& r,
                                    const std::string& where) {
  if (!compression.empty())
    r.fail(where + ": " + compression +
           "-compressed tile data is not supported; in Tiled set the map's Tile Layer Format to CSV or "
           "Base64 (uncompressed) and save again");
  const json& data = r.member(owner, "data", where);
  std::vector<std::uint32_t> gids;
  // Reserving the smaller of the two keeps a large declared size from claiming memory that the
  // array does not fill.
  if (data.is_array()) gids.reserve(std::min(expected, data.size()));
  if (data.is_array()) {
    for (const json& v : data) {
      if (!v.is_number_integer()) r.fail(where + ": \"data\" holds a value that is not a tile id");
      gids.push_back(gidOf(v.get<std::int64_t>(), r, where));
    }
  } else if (data.is_string() && encoding == "base64") {
    auto bytes = decodeBase64(data.get<std::string>(), r, where);
    if (bytes.size() % 4 != 0) r.fail(where + ": base64 \"data\" is not a whole number of 32-bit ids");
    // Each id is four bytes, lowest first: 01 00 00 80 becomes 0x80000001. The casts come before
    // the shifts because a byte promoted to a signed int could overflow when shifted by 24.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
      gids.push_back(static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                     static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                     static_cast<std::uint32_t>(bytes[i + 3]) << 24);
  } else if (data.is_string() && (encoding == "csv" || encoding.empty())) {
    const std::string& text = data.get_ref<const std::string&>();
    std::size_t i = 0;
    // Commas and whitespace are both separators and runs of them are skipped, so `1,,2` yields two
    // ids; a number that is left out shows up in the count check at the end.
    while (i < text.size()) {
      while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
      if (i >= text.size()) break;
      std::size_t start = i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      // No digit at this point means a stray character, a minus sign included. The largest id,
      // 4294967295, has 10 digits, so the length limit keeps std::stoll from overflowing and
      // gidOf() judges the rest.
      if (start == i || i - start > 10)
        r.fail(where + ": CSV \"data\" holds something that is not a tile id");
      gids.push_back(gidOf(std::stoll(text.substr(start, i - start)), r, where));
    }
  } else {
    r.fail(where + ": \"data\" with encoding \"" + encoding + "\" is not supported");
  }
  // Callers turn an index into a column and row by the block's width, so the count must match
  // exactly or tiles would land in wrong cells or outside the block.
  if (gids.size() != expected)
    r.fail(where + ": \"data\" has " + std::to_string(gids.size()) + " tile ids, expected " +
           std::to_string(expected));
  return gids;
}

struct TilesetTile {
  TiledProperties properties;
  std::string className;
  std::string image;
  int x = 0, y = 0, width = 0, height = 0;
};

// One tileset with its place in the map's id range: a global id minus `firstGid` is the local id,
// which is the key of `tiles`. Tiles without an entry of their own are not listed there.
struct Tileset {
  std::uint32_t firstGid = 1;
  std::string file;  // where it was read from, for messages
  std::string name;
  fs::path dir;
  int tileCount = 0;
  int columns = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  int margin = 0;
  int spacing = 0;
  std::string image;
  TiledProperties properties;
  std::map<int, TilesetTile> tiles;
};

// `set` arrives with the fields the caller knows (first gid, file, folder and, for an external
// tileset, its file name as default name) and is returned completed. Reading `name` first lets
// later messages say which tileset they mean.
Tileset readTileset(const json& ts, Tileset set, const Reader& r) {
  std::string where = "tileset";
  // An embedded entry never has `source` here, so this catches an external file that points on to
  // another; following it could go round in circles.
  if (ts.contains("source")) r.fail("tileset \"" + set.name + "\" cannot reference another tileset");
  set.name = r.stringOr(ts, "name", set.name, where);
  where = "tileset \"" + set.name + "\"";
  set.tileCount = r.count(ts, "tilecount", where, 0);
  set.columns = r.count(ts, "columns", where, 0);
  set.tileWidth = r.count(ts, "tilewidth", where, 0);
  set.tileHeight = r.count(ts, "tileheight", where, 0);
  set.margin = r.count(ts, "margin", where, 0);
  set.spacing = r.count(ts, "spacing", where, 0);
  set.image = r.stringOr(ts, "image", "", where);
  set.properties = readProperties(ts, r, where);
  if (ts.contains("tiles")) {
    const json& tiles = ts.at("tiles");
    if (!tiles.is_array()) r.fail(where + ": \"tiles\" is not a list");
    for (const json& t : tiles) {
      int id = r.count(t, "id", where + " tile");
      std::string tw = where + " tile " + std::to_string(id);
      TilesetTile info;
      info.properties = readProperties(t, r, tw);
      info.className = r.stringOr(t, "class", r.stringOr(t, "type", "", tw), tw);
      info.image = r.stringOr(t, "image", "", tw);
      info.x = r.count(t, "x", tw, 0);
      info.y = r.count(t, "y", tw, 0);
      info.width = r.count(t, "width", tw, r.count(t, "imagewidth", tw, 0));
      info.height = r.count(t, "height", tw, r.count(t, "imageheight", tw, 0));
      set.tiles[id] = std::move(info);
    }
  }
  return set;
}

std::vector<Tileset> readTilesets(const json& map, const Reader& r, const fs::path& baseDir) {
  std::vector<Tileset> sets;
  if (!map.contains("tilesets")) return sets;
  const json& list = map.at("tilesets");
  if (!list.is_array()) r.fail("\"tilesets\" is not a list");
  for (const json& entry : list) {
    Tileset set;
    std::int64_t first = r.integer(entry, "firstgid", "tileset entry");
    // Id 0 means an empty cell, and an id above the mask would run into the flag bits.
    if (first < 1 || first > static_cast<std::int64_t>(kIdMask))
      r.fail("tileset entry: \"firstgid\" is out of range");
    set.firstGid = static_cast<std::uint32_t>(first);
    if (entry.contains("source")) {
      std::string source = r.string(entry, "source", "tileset entry");
      fs::path file = baseDir / source;
      std::string ext = file.extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext == ".tsx")
        r.fail("tileset \"" + source +
               "\" is in Tiled's XML format; export it as JSON (.tsj) and point the map at it");
      std::string path = file.lexically_normal().string();
      Reader tr(path);
      set.file = path;
      set.dir = file.parent_path();
      set.name = file.stem().string();
      sets.push_back(readTileset(parseJson(readFile(path), path), std::move(set), tr));
    } else {
      set.file = r.file();
      set.dir = baseDir;
      sets.push_back(readTileset(entry, std::move(set), r));
    }
  }
  std::sort(sets.begin(), sets.end(),
            [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
  // Sorting put equal starts side by side, so comparing neighbours finds them. Two sets with one
  // start would leave it to chance which of them owns an id.
  for (std::size_t i = 1; i < sets.size(); ++i)
    if (sets[i].firstGid == sets[i - 1].firstGid)
      r.fail("two tilesets start at gid " + std::to_string(sets[i].firstGid));
  return sets;
}

// The last tileset that starts at or below `gid`; the list must be sorted by first gid. With
// starts 1 and 65, gid 64 belongs to the first and 70 to the second; a gid below the first start
// gives nullptr. Whether the tileset really reaches that far is left to describe().
const Tileset* tilesetFor(const std::vector<Tileset>& sets, std::uint32_t gid) {
  const Tileset* found = nullptr;
  for (const auto& s : sets)
    if (s.firstGid <= gid) found = &s;
  return found;
}

/// What the map's header says, which every layer must agree with.
struct MapShape {
  int width = 0;
  int height = 0;
  bool infinite = false;
};

std::string cells(std::int64_t w, std::int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Appends the tile layers to `out` in file order. A group is read by recursion into the same list,
// so its layers stand where the group stood.
void readTileLayers(const json& layers, const MapShape& shape, std::vector<TiledLayer>& out,
                    const Reader& r) {
  if (!layers.is_array()) r.fail("\"layers\" is not a list");
  for (const json& l : layers) {
    std::string type = r.string(l, "type", "layer");
    std::string name = r.stringOr(l, "name", "", "layer");
    std::string where = "layer \"" + name + "\"";
    if (type == "group") {
      readTileLayers(r.member(l, "layers", where), shape, out, r);
      continue;
    }
    if (type != "tilelayer") continue;  // object and image layers carry nothing for the grid
    TiledLayer layer;
    layer.name = name;
    layer.visible = r.boolean(l, "visible", true, where);
    layer.properties = readProperties(l, r, where);
    std::string encoding = r.stringOr(l, "encoding", "csv", where);
    std::string compression = r.stringOr(l, "compression", "", where);
    // Adds the occupied cells of one block, the whole layer or a chunk, whose first cell lies at
    // originX, originY. The row-major index gives the place: in a chunk 16 wide at -16, 0, index
    // 17 is column -15, row 1.
    auto addBlock = [&](const json& block, int originX, int originY, const std::string& blockWhere) {
      // The declared size is checked before any tile id is read.
      int w = r.count(block, "width", blockWhere);
      int h = r.count(block, "height", blockWhere);
      if (w > kMaxSide || h > kMaxSide)
        r.fail(blockWhere + ": " + cells(w, h) + " cells is more than a level holds (at most " +
               cells(kMaxSide, kMaxSide) + ")");
      auto gids = readData(block, encoding, compression,
                           static_cast<std::size_t>(w) * static_cast<std::size_t>(h), r, blockWhere);
      // With a width of 0 the count check has allowed no ids, so the divisions below are not
      // reached.
      for (std::size_t i = 0; i < gids.size(); ++i) {
        std::uint32_t raw = gids[i];
        std::uint32_t id = raw & kIdMask;
        if (id == 0) continue;
        TiledLayer::Entry e;
        e.column = originX + static_cast<int>(i % static_cast<std::size_t>(w));
        e.row = originY + static_cast<int>(i / static_cast<std::size_t>(w));
        e.gid = id;
        e.flags = TileFlags{(raw & kFlipX) != 0, (raw & kFlipY) != 0, (raw & kDiagonal) != 0,
                            (raw & kHexRotate) != 0};
        layer.tiles.push_back(e);
      }
    };
    // Chunks are used whenever the layer has them, even if the map is not marked infinite. The
    // first pass measures all of them and the second reads their ids, so a layer that spans too
    // much is refused before its data is decoded.
    if (l.contains("chunks")) {
      const json& chunks = l.at("chunks");
      if (!chunks.is_array()) r.fail(where + ": \"chunks\" is not a list");
      // Chunks may lie anywhere, but together they must fit in a level.
      std::int64_t left = 0, top = 0, right = 0, bottom = 0;
      bool first = true;
      for (const json& c : chunks) {
        std::int64_t cx = r.integer(c, "x", where + " chunk");
        std::int64_t cy = r.integer(c, "y", where + " chunk");
        if (std::abs(cx) > 1'000'000 || std::abs(cy) > 1'000'000)
          r.fail(where + ": chunk position out of range");
        const std::int64_t cw = r.count(c, "width", where + " chunk");
        const std::int64_t ch = r.count(c, "height", where + " chunk");
        // The first chunk sets the box and the rest widen it; starting from 0, 0 would count empty
        // space up to the origin. One 16 wide at -16 and another at 240 span -16 to 256, which is
        // 272 columns and too many.
        left = first ? cx : std::min(left, cx);
        top = first ? cy : std::min(top, cy);
        right = first ? cx + cw : std::max(right, cx + cw);
        bottom = first ? cy + ch : std::max(bottom, cy + ch);
        first = false;
        if (right - left > kMaxSide || bottom - top > kMaxSide)
          r.fail(where + ": its chunks span more than a level holds (at most " + cells(kMaxSide, kMaxSide) +
                 " cells)");
      }
      for (const json& c : chunks) {
        std::int64_t cx = r.integer(c, "x", where + " chunk");
        std::int64_t cy = r.integer(c, "y", where + " chunk");
        addBlock(c, static_cast<int>(cx), static_cast<int>(cy),
                 where + " chunk at " + std::to_string(cx) + "," + std::to_string(cy));
      }
    } else if (shape.infinite) {
      r.fail(where +
             ": an infinite map's layer has no \"chunks\" (save the map as finite in Tiled, or "
             "with its chunks)");
    } else {
      const int w = r.count(l, "width", where);
      const int h = r.count(l, "height", where);
      if (w != shape.width || h != shape.height)
        r.fail(where + " is " + cells(w, h) + " cells but the map is " + cells(shape.width, shape.height));
      addBlock(l, 0, 0, where);
    }
    out.push_back(std::move(layer));
  }
}

// Reads the `collider` property as a bool or as text in any letter case; an absent property or
// empty text means none. Other text, or a number, fails rather than quietly leaving the tile
// without a collider.
TileColliderType colliderOf(const TiledProperties& p, const Reader& r, const std::string& where) {
  const auto* v = p.find("collider");
  if (!v) return TileColliderType::None;
  if (std::holds_alternative<bool>(*v))
    return std::get<bool>(*v) ? TileColliderType::Grid : TileColliderType::None;
  if (std::holds_alternative<std::string>(*v)) {
    std::string s = std::get<std::string>(*v);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "grid") return TileColliderType::Grid;
    if (s == "none" || s.empty()) return TileColliderType::None;
  }
  r.fail(where + ": property \"collider\" must be \"Grid\" or \"None\"");
}

// Works out what `gid` stands for within `set`. The caller must have picked the set with
// tilesetFor(), so that `gid` is not below `firstGid` and the subtraction cannot wrap: gid 70 in a
// set starting at 65 is local id 5.
TiledTileDesc describe(const Tileset& set, std::uint32_t gid, const Reader& r) {
  TiledTileDesc d;
  d.gid = gid;
  d.tilesetName = set.name;
  d.localId = static_cast<int>(gid - set.firstGid);
  auto own = set.tiles.find(d.localId);
  // A known tile count bounds the local ids. Without one, a sheet image with columns accepts any
  // id. A tile listed on its own is accepted in either case, as ids in a collection of single
  // images may have gaps.
  bool inGrid = set.tileCount > 0 ? d.localId < set.tileCount : (!set.image.empty() && set.columns > 0);
  if (own == set.tiles.end() && !inGrid)
    r.fail("tile id " + std::to_string(gid) + " is not a tile of tileset \"" + set.name + "\" (" + set.file +
           ")");
  for (const auto& [k, v] : set.properties.all()) d.properties.set(k, v);
  if (own != set.tiles.end()) {
    for (const auto& [k, v] : own->second.properties.all()) d.properties.set(k, v);
    d.className = own->second.className;
  }
  d.name = d.properties.getString("name", set.name + "_" + std::to_string(d.localId));
  if (own != set.tiles.end() && !own->second.image.empty()) {
    d.imagePath = (set.dir / own->second.image).lexically_normal().string();
    d.x = own->second.x;
    d.y = own->second.y;
    d.width = own->second.width;
    d.height = own->second.height;
  } else if (!set.image.empty() && set.columns > 0) {
    d.imagePath = (set.dir / set.image).lexically_normal().string();
    d.width = set.tileWidth;
    d.height = set.tileHeight;
    // Ids run along the rows of the sheet. With 4 columns, 16-pixel tiles, margin 1 and spacing 2,
    // local id 6 is in column 2 of row 1: x = 1 + 2 * 18 = 37 and y = 1 + 1 * 18 = 19. The sums
    // are 64-bit because a large id times a large tile size does not fit an int, and the check
    // below refuses such results.
    const std::int64_t x = set.margin + std::int64_t{d.localId % set.columns} * (set.tileWidth + set.spacing);
    const std::int64_t y =
        set.margin + std::int64_t{d.localId / set.columns} * (set.tileHeight + set.spacing);
    if (x > std::numeric_limits<int>::max() || y > std::numeric_limits<int>::max())
      r.fail("tileset \"" + set.name + "\": tile " + std::to_string(d.localId) + " lies outside any image");
    d.x = static_cast<int>(x);
    d.y = static_cast<int>(y);
  }
  return d;
}

// Used when the caller gives no sprite resolver. The picture comes from the tile's `sprite`
// property; without it the tile has none, even if imagePath is set.
std::shared_ptr<const Sprite> defaultSprite(const TiledTileDesc& d) {
  std::string path = d.properties.getString("sprite");
  if (path.empty()) return nullptr;
  return Resources::loadAsset<Sprite>(path);
}

// Builds the map in a fixed order: header, tilesets, layers, then one Tile for each gid the layers
// use. Tiles come last because that set of gids is known only when the layers are read, and unused
// tiles of a tileset are neither described nor given a sprite.
TiledMap readMap(const json& doc, const std::string& path, const fs::path& baseDir,
                 const TiledMapLoader::Options& options) {
  Reader r(path);
  if (!doc.is_object()) r.fail("is not a Tiled map (expected a JSON object)");
  std::string type = r.stringOr(doc, "type", "map", "map");
  if (type != "map") r.fail("is not a Tiled map (type \"" + type + "\")");
  std::string orientation = r.stringOr(doc, "orientation", "orthogonal", "map");
  if (orientation != "orthogonal")
    r.fail("orientation \"" + orientation + "\" is not supported (orthogonal only)");

  TiledMap map;
  map.path = path;
  map.leftEdge = options.leftEdge;
  map.topEdge = options.topEdge;
  map.width = r.count(doc, "width", "map");
  map.height = r.count(doc, "height", "map");
  map.tileWidth = r.count(doc, "tilewidth", "map", 0);
  map.tileHeight = r.count(doc, "tileheight", "map", 0);
  map.infinite = r.boolean(doc, "infinite", false, "map");
  // The header first: a map of no cells or of more than a level holds is refused before
  // any layer is read.
  if (!map.infinite && (map.width == 0 || map.height == 0))
    r.fail("the map is " + cells(map.width, map.height) + " cells; a level needs at least one");
  if (map.width > kMaxSide || map.height > kMaxSide)
    r.fail("the map is " + cells(map.width, map.height) + " cells, more than a level holds (at most " +
           cells(kMaxSide, kMaxSide) + ")");
  for (const char* key : {"tilewidth", "tileheight"})
    if (doc.contains(key) && r.count(doc, key, "map") == 0) r.fail(std::string("\"") + key + "\" is 0");
  map.properties = readProperties(doc, r, "map");

  auto sets = readTilesets(doc, r, baseDir);
  readTileLayers(r.member(doc, "layers", "map"), MapShape{map.width, map.height, map.infinite}, map.layers,
                 r);

  for (const auto& layer : map.layers) {
    for (const auto& e : layer.tiles) {
      // Entries carry ids without flag bits, so flipped and plain cells share one Tile, and later
      // cells with a known id are skipped.
      if (map.tiles.count(e.gid)) continue;
      const Tileset* set = tilesetFor(sets, e.gid);
      if (!set)
        r.fail("layer \"" + layer.name + "\" column " + std::to_string(e.column) + " row " +
               std::to_string(e.row) + ": tile id " + std::to_string(e.gid) + " belongs to no tileset");
      Reader sr(set->file);
      TiledTileDesc d = describe(*set, e.gid, sr);
      auto tile = std::make_shared<Tile>(d.name);
      std::string tw = "tile \"" + d.name + "\" of tileset \"" + set->name + "\"";
      tile->colliderType = colliderOf(d.properties, sr, tw);
      tile->templatePath = d.properties.getString("template");
      tile->instantiateOnPlace = d.properties.getBool("instantiate", false);
      for (const auto& [k, v] : d.properties.all()) tile->properties[k] = TiledProperties::toText(v);
      // Set before the factory runs, so the factory receives a finished tile with its sprite.
      tile->sprite = options.spriteResolver ? options.spriteResolver(d) : defaultSprite(d);
      // The factory may return a tile of another type or the one it was given; nullptr keeps the
      // plain tile.
      std::shared_ptr<Tile> made = options.tileFactory ? options.tileFactory(d, tile) : tile;
      if (!made) made = tile;
      map.tiles.emplace(e.gid, std::move(made));
      map.tileDescs.emplace(e.gid, std::move(d));
    }
  }
  return map;
}

}  // namespace

// `path` serves for messages and `baseDir` for finding tilesets and images, so text from memory
// can be parsed as if it lay in a folder. Problems with the content surface as a TiledMapError.
TiledMap TiledMapLoader::parse(const std::string& text, const std::string& path, const std::string& baseDir,
                               const Options& options) {
  json doc = parseJson(text, path);
  try {
    return readMap(doc, path, fs::path(baseDir), options);
  } catch (const json::exception& e) {
    // Every member is checked before use; this is the guard for shapes the checks missed.
    throw TiledMapError(path, std::string("unexpected content (") + e.what() + ")");
  }
}

// Tileset paths in the file are relative to the map's folder, so that folder is the base and not
// the working directory.
TiledMap TiledMapLoader::load(const std::string& path, const Options& options) {
  std::string text = readFile(path);
  return parse(text, path, fs::path(path).parent_path().string(), options);
}

}  // namespace engine
