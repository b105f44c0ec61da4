// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/art/PixelGrid.h"

#include <string>

namespace game::content {
namespace {

// Turns text grids into images: drawSheet trims each line, splits it into tokens and gathers the
// lines into bands, then checks their shape and paints each frame through the palette. drawGrid
// accepts only a result of one frame. The string_views passed between these steps point into the
// caller's text, while the images hold their own pixels. A mismatch throws ArtError, so no partial
// sheet is returned.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A run of blanks counts as one separator: "..K  .K." gives two tokens, "..K" and ".K.".
std::vector<std::string_view> splitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

[[noreturn]] void fail(std::string_view sheet, const Palette& palette, const std::string& what) {
  throw ArtError("art sheet '" + std::string(sheet) + "' (palette '" + palette.name() + "'): " + what);
}

}  // namespace

std::vector<engine::Image> drawSheet(std::string_view sheet, const Palette& palette, std::string_view text,
                                     int width, int height) {
  // Bands of lines; each line split into its frames' rows.
  std::vector<std::vector<std::vector<std::string_view>>> bands(1);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    // After the last line end is text.size(), so pos passes it and the loop stops.
    pos = end + 1;
    if (line.empty()) {
      // Opens a band only after one with rows, so repeated blank lines, or the newline opening a
      // raw string, add no empty band.
      if (!bands.back().empty()) bands.emplace_back();
      continue;
    }
    bands.back().push_back(splitTokens(line));
  }
  // A trailing blank line leaves an empty band open; for blank text this removes the only one.
  if (bands.back().empty()) bands.pop_back();
  if (bands.empty()) fail(sheet, palette, "no pixel rows");

  std::vector<engine::Image> frames;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    const auto& lines = bands[b];
    if (static_cast<int>(lines.size()) != height)
      fail(sheet, palette,
           "band " + std::to_string(b) + " has " + std::to_string(lines.size()) + " rows, expected " +
               std::to_string(height));
    // Equal counts in all rows keep the index [y][f] below in range.
    std::size_t count = lines.front().size();
    for (std::size_t row = 0; row < lines.size(); ++row)
      if (lines[row].size() != count)
        fail(sheet, palette,
             "band " + std::to_string(b) + " row " + std::to_string(row) + " has " +
                 std::to_string(lines[row].size()) + " frames, the band's first row has " +
                 std::to_string(count));
    // Frame f takes the f-th token of each row: seven lines of eight tokens become eight frames
    // seven rows high.
    for (std::size_t f = 0; f < count; ++f) {
      engine::Image img(width, height);
      for (int y = 0; y < height; ++y) {
        std::string_view rowText = lines[static_cast<std::size_t>(y)][f];
        if (static_cast<int>(rowText.size()) != width)
          fail(sheet, palette,
               "frame " + std::to_string(frames.size()) + " row " + std::to_string(y) + " is " +
                   std::to_string(rowText.size()) + " pixels wide, expected " + std::to_string(width));
        for (int x = 0; x < width; ++x) {
          char c = rowText[static_cast<std::size_t>(x)];
          // Must come before colour(), which returns 0 for an unlisted character and would hide
          // the mistake as a clear pixel.
          if (!palette.defines(c))
            fail(sheet, palette,
                 std::string("character '") + c + "' is not in the palette (frame " +
                     std::to_string(frames.size()) + ", row " + std::to_string(y) + ", column " +
                     std::to_string(x) + ")");
          img.set(x, y, palette.colour(c));
        }
      }
      frames.push_back(std::move(img));
    }
  }
  return frames;
}

engine::Image drawGrid(std::string_view sheet, const Palette& palette, std::string_view text, int width,
                       int height) {
  auto frames = drawSheet(sheet, palette, text, width, height);
  if (frames.size() != 1)
    throw ArtError("art sheet '" + std::string(sheet) + "': expected one frame, found " +
                   std::to_string(frames.size()));
  return std::move(frames.front());
}

}  // namespace game::content
