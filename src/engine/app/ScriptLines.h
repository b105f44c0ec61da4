// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line format that input scripts (--input) and recordings (--record, --replay) share:
// a text file of numbered lines, each a list of words separated by spaces, whose numbers
// and up/down words read the same in both. A recording is an input script with "#!" lines
// added, so both readers walk the same lines and name a bad one the same way:
// "<file>:<line>: <what is wrong>".
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::app {

/// A whole number written as digits (and a leading '-'), nothing else on the word.
bool toWholeNumber(std::string_view word, long& out);
/// A finite number: "nan" and "inf" read as numbers but no input can stand there.
bool toFiniteNumber(const std::string& word, float& out);
/// "down" (true) or "up" (false).
bool toUpDown(std::string_view word, bool& down);
/// The words of `line`, split at white space.
std::vector<std::string> splitWords(const std::string& line);

/// The largest script or recording read: a recording of hours of play with the mouse always
/// moving stays below it, and anything beyond is no recording of ours.
inline constexpr std::uintmax_t kMaxScriptBytes = 256u * 1024u * 1024u;

/// The whole of the file at `path`, read as bytes. Nothing, with one line in `error` that
/// names the file as "<what> <path>" ("input script x.txt"), when it is not a regular file
/// (a folder, a device, a pipe), cannot be opened or read, or is larger than `maxBytes`.
std::optional<std::string> readScriptFile(const std::string& path, const char* what, std::uintmax_t maxBytes,
                                          std::string* error);

/// The lines of a script text in order, numbered from 1, each without its line break
/// (a "\r\n" break too).
class ScriptLines {
 public:
  /// `source` names the text in messages (a file name, as given).
  ScriptLines(const std::string& text, const std::string& source);

  /// The next line into `line`; false after the last.
  bool next(std::string& line);
  /// The number of the line `next` gave last.
  int number() const { return number_; }
  /// "<source>:<line>: <why>", with the source's unprintable bytes escaped.
  std::string message(const std::string& why) const;

 private:
  std::istringstream lines_;
  std::string source_;
  int number_ = 0;
};

}  // namespace engine::app
