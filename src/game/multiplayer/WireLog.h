// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace game {

// Log of the wire code: dropped frames and the like. Messages go to the program's log as
// info lines ("detonaut: info: network: ...", shown with --verbose) unless a sink is set.
// Callable from any thread.
class WireLog {
 public:
  static void write(std::string_view message);
  /// Replaces where messages go; an empty function restores the log. For tests and tools.
  static void setSink(std::function<void(std::string_view)> sink);
  /// Peer bytes made safe to print: printable ASCII kept, anything else as \xNN, at most
  /// `maxBytes` bytes shown (then "...").
  static std::string printable(std::string_view bytes, std::size_t maxBytes = 48);
};

}  // namespace game
