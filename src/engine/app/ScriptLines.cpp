/*
 * Loads a script file whole into memory, walks it line by line and turns its words into checked
 * values. Failures come back as a false or empty result rather than an exception from the number
 * parsers. ScriptLines counts as it reads, so a message built after next names the line just
 * handed out.
 */
#include "engine/app/ScriptLines.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/app/CommandLine.h"

namespace engine::app {

// The whole word must be consumed: "12x" parses 12, stops at the x and returns false with 12
// already in `out`. A value too large for long also fails, leaving `out` as it was.
bool toWholeNumber(std::string_view word, long& out) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// stof throws on a word with no number or one out of range, hence the catch; "1.5x" fails because
// only 3 of its 4 characters are used.
bool toFiniteNumber(const std::string& word, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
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
  const std::string name = std::string(what) + " " + escapeBytes(path);
  const auto fail = [error](std::string message) -> std::optional<std::string> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // A folder opens like a file and then reads as empty: it would replay nothing, silently.
  std::error_code ec;
  // The error_code overload does not throw. A missing path simply gives false here and is reported
  // when the open fails.
  if (std::filesystem::is_directory(path, ec)) return fail("cannot read " + name + " (it is a folder)");
  // Checked before reading, so an oversized file is not pulled into memory. When the size cannot
  // be told, the read still goes ahead.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes)
    return fail(name + " is too large (" + std::to_string(size / (1024u * 1024u)) + " MiB; at most " +
                std::to_string(maxBytes / (1024u * 1024u)) + ")");
  // Cleared so that a stale code from an earlier call is not given as the reason; if the open
  // leaves it at 0, the message omits the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + name + (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return fail("cannot read " + name + " (read failed)");
  return ss.str();
}

ScriptLines::ScriptLines(const std::string& text, const std::string& source)
    : lines_(text), source_(source) {}

bool ScriptLines::next(std::string& line) {
  // The count moves only when a line was read, so after the end it still names the last one.
  if (!std::getline(lines_, line)) return false;
  ++number_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string ScriptLines::message(const std::string& why) const {
  return escapeBytes(source_) + ":" + std::to_string(number_) + ": " + why;
}

}  // namespace engine::app
