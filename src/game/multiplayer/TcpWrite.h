// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One message onto a TCP connection, as both TCP sides write it.
#include "game/multiplayer/TcpSocket.h"
#include "game/streams/DetonautDTO.h"

namespace game {

/// Writes the first `len` bytes of the message's frame whole, or logs "data not sent"
/// and drops it. Never blocks; any thread.
void writeMessage(TcpStream& stream, const DetonautDTO& message);

}  // namespace game
