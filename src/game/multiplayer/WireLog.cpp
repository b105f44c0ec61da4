// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/WireLog.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "game/multiplayer/NetworkSession.h"

namespace game {

// Sends wire messages to one replaceable sink, or to the program log when none is set. The sink
// and its mutex live in NetworkSession, and write() calls the sink with that mutex held, so
// setSink() on another thread waits until a running call returns. printable() uses no shared
// state.
void WireLog::write(std::string_view message) {
  auto& network = NetworkSession::get();
  std::lock_guard lock(network.wireLogMutex);
  if (network.wireLogSink) {
    network.wireLogSink(message);
  } else {
    engine::log::info("network: " + std::string(message));
  }
}

void WireLog::setSink(std::function<void(std::string_view)> sink) {
  auto& network = NetworkSession::get();
  std::lock_guard lock(network.wireLogMutex);
  network.wireLogSink = std::move(sink);
}

std::string WireLog::printable(std::string_view bytes, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  const std::size_t shown = bytes.size() < maxBytes ? bytes.size() : maxBytes;
  for (std::size_t i = 0; i < shown; ++i) {
    // Plain char may be signed, and a negative value would index kHex out of range; as unsigned,
    // 0xE9 gives the digits E and 9. The backslash is escaped too, so a printed \x always starts
    // an escape.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte <= 0x7E && byte != '\\') {
      text.push_back(static_cast<char>(byte));
    } else {
      text += "\\x";
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 0xF]);
    }
  }
  if (shown < bytes.size()) text += "...";
  return text;
}

}  // namespace game
