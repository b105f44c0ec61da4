// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ScriptLines.h"

#include <charconv>
#include <cmath>

#include "engine/app/CommandLine.h"
#include "engine/core/BoundedFile.h"

namespace engine::app {

// Cuts script text into lines, words and values. The converters and the file reader report bad
// input through their return value, leaving the message to the caller. ScriptLines::next counts
// each line as it hands it out, and message() uses that count, so it must be called before moving
// on to the next line.
bool toWholeNumber(std::string_view word, long& out) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars stops at the first character that doesn't fit: "12x" parses 12 but ends early, so
  // it is refused, with `out` already changed.
  return ec == std::errc() && end == word.data() + word.size();
}

bool toFiniteNumber(const std::string& word, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(word, &used);
    // "1.5x" uses three of its four characters and is refused.
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    // stof throws on an empty word and on one beyond float's range, such as "1e99".
    return false;
  }
}

bool toUpDown(std::string_view word, bool& down) {
  if (word != "down" && word != "up") return false;
  down = word == "down";
  return true;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::optional<std::string> readScriptFile(const std::string& path, const char* what, std::uintmax_t maxBytes,
                                          std::string* error) {
  BoundedRead read = readBoundedFile(path, maxBytes);
  if (!read.text && error)
    *error = "cannot read " + std::string(what) + " " + escapeBytes(path) + " (" + read.why + ")";
  return std::move(read.text);
}

ScriptLines::ScriptLines(const std::string& text, const std::string& source)
    : lines_(text), source_(source) {}

bool ScriptLines::next(std::string& line) {
  if (!std::getline(lines_, line)) return false;
  ++number_;
  // getline removes only the '\n', so a "\r\n" break leaves its '\r' here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string ScriptLines::message(const std::string& why) const {
  return escapeBytes(source_) + ":" + std::to_string(number_) + ": " + why;
}

}  // namespace engine::app
