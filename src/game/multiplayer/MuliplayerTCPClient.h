#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/GameInfo.h"

namespace game {

// The client side of a two-device game. The decoding below is shared by both client
// transports (TCP and Bluetooth); it runs on the connection thread and publishes onto
// NetworkStateStream and ClientStateStream.
class MuliplayerTCPClient {
 public:
  /// Size of the client's receive buffer; a longer payload is dropped whole.
  static constexpr std::size_t kReceiveBufferSize = 256;

  /// Decodes one received frame: the first `length` bytes of `buffer` are its payload.
  /// Codes the client does not decode are consumed without effect; a malformed payload is
  /// logged and dropped. Never throws, whatever the bytes.
  static DecodeOutcome checkData(std::span<const std::uint8_t> buffer, int length, GameInfo code);

  /// Reads frames from `source` until it ends, decoding each with `checkData`, in a
  /// receive buffer of kReceiveBufferSize bytes kept for the whole connection.
  static void receiveFrames(ByteSource& source);

  /// Decodes a PLAYER_DATA payload and queues the record on the client's received-player
  /// list. A record with a player number other than 1 or 2, a layer outside the 32 layers,
  /// an unknown skin or absurd power-up values is dropped.
  static DecodeOutcome SetPlayerData(std::string_view payload);

  // The connection itself (connecting, the connection thread that calls receiveFrames, and
  // writing what ClientStateStream::onSend() publishes) belongs to the TCP transport and
  // joins this class there.
};

}  // namespace game
