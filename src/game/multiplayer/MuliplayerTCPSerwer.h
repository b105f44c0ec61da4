#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/GameInfo.h"

namespace game {

// The server (host) side of a two-device game. The decoding below is shared by both server
// transports (TCP and Bluetooth); it runs on the connection thread and publishes onto
// NetworkStateStream.
class MuliplayerTCPSerwer {
 public:
  /// Size of the server's receive buffer; a longer payload is dropped whole.
  static constexpr std::size_t kReceiveBufferSize = 100;

  /// Decodes one received frame: the first `length` bytes of `buffer` are its payload.
  /// The server decodes only the client's own messages (hero movement, bombs, death, skin,
  /// level text); anything else is consumed without effect. A malformed payload is logged
  /// and dropped. Never throws, whatever the bytes.
  static DecodeOutcome checkData(std::span<const std::uint8_t> buffer, int length, GameInfo code);

  /// Reads frames from `source` until it ends, decoding each with `checkData`, in a
  /// receive buffer of kReceiveBufferSize bytes kept for the whole connection.
  static void receiveFrames(ByteSource& source);

  // The connection itself (listening, accepting, the connection thread that calls
  // receiveFrames, and writing what ServerStateStream::onSend() publishes) belongs to the
  // TCP transport and joins this class there.
};

}  // namespace game
