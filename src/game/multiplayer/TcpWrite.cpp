// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/TcpWrite.h"

#include <algorithm>

#include "game/multiplayer/WireLog.h"

namespace game {

// Passes the used part of a message to the stream in one write and logs any outcome but success;
// nothing is retried or reported to the caller.
void writeMessage(TcpStream& stream, const DetonautDTO& message) {
  // The length is clamped to the data: -1 becomes 0, and a value past the end becomes the array's
  // size.
  const auto count = static_cast<std::size_t>(
      std::clamp<std::int32_t>(message.len, 0, static_cast<std::int32_t>(message.data.size())));
  switch (stream.write(std::span<const std::uint8_t>(message.data.data(), count))) {
    case TcpStream::WriteResult::Written:
      break;
    case TcpStream::WriteResult::Dropped:
      WireLog::write("data not sent");
      break;
    case TcpStream::WriteResult::Broken:
      WireLog::write("data not sent: half a frame went out, the connection is closed");
      break;
  }
}

}  // namespace game
