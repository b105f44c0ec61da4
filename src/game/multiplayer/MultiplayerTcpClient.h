// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The client (joining) side of a two-device game.
//
// Decoding: checkData is shared by both client transports (TCP and Bluetooth); it runs on
// the connection thread and publishes onto NetworkStateStream and ClientStateStream.
//
// The TCP connection: connect() is the whole life of one connection, run on its own
// connection thread (startThread): check the typed address, connect to it on the chosen
// port (CONNECTING, then CONNECTED) and read frames until the host closes, a read fails,
// 10 s pass without a byte or stop() is called; then CLOSED. A failed attempt publishes no
// state; it is logged and told by lastFailure(). Every message published on
// ClientStateStream::send() while connected is written on the publishing thread, never
// blocking it; a message that cannot go out is dropped.
//
// Who calls what: the join panel starts the thread (not while isRun) and stops it when it
// closes; the scene controller stops it when a level leaves for the menu; the program
// stops it and waits for the thread when it quits (shutdown()).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameInfo.h"

namespace game {

class MultiplayerTcpClient {
 public:
  /// Size of the client's receive buffer; a longer payload is dropped whole.
  static constexpr std::size_t kReceiveBufferSize = 256;
  /// Receive and send time-out of the connection, and how long an attempt waits for an answer.
  static constexpr int kTimeoutMs = 10000;
  /// The time-out in use (the network session's): kTimeoutMs; tests shorten it.
  static std::atomic<int>& timeoutMs();

  /// True from the start of an attempt until it fails or the connection ends (the network
  /// session's).
  static std::atomic<bool>& isRun();

  /// Decodes one received frame: the first `length` bytes of `buffer` are its payload.
  /// Codes the client does not decode are consumed without effect; a malformed payload is
  /// logged and dropped. Never throws, whatever the bytes.
  static DecodeOutcome checkData(std::span<const std::uint8_t> buffer, int length, GameInfo code);

  /// Reads frames from `source` until it ends, decoding each with `checkData`, in a
  /// receive buffer of kReceiveBufferSize bytes kept for the whole connection.
  static void receiveFrames(ByteSource& source);

  /// Decodes a PLAYER_DATA payload and queues the record on the client's received-player
  /// list. A record with a player number other than 1 or 2, a layer outside the 32 layers,
  /// an unknown skin, or bombs, blast range, speed or lives outside the record table
  /// (RecordLimits.h) is dropped.
  static DecodeOutcome SetPlayerData(std::string_view payload);

  /// The address a typed text names: a numeric IPv4 or IPv6 address, or "localhost" (the
  /// loopback address); none for anything else, which is never looked up.
  static std::optional<IpAddress> addressFromText(const std::string& text);

  /// The whole life of one connection to `ip` on `port` (0: the configured port) on the
  /// calling thread; returns when the attempt fails or the connection ends.
  static void connect(const std::string& ip, std::uint16_t port = 0);
  /// Starts connect(ip, port) on a new connection thread, unless an attempt or a
  /// connection is running (then false). Main thread.
  static bool startThread(const std::string& ip, std::uint16_t port = 0);
  /// Whether a connection thread was ever started.
  static bool threadStarted();
  /// Writes one message to the host, if connected. Any thread.
  static void sendData(const DetonautDTO& message);
  /// Ends the attempt or the connection at once. Any thread; does not wait.
  static void stop();
  /// stop(), then waits for the connection thread to end. At quit and in tests.
  static void shutdown();

  /// Why the last attempt failed ("not an address", "no game at 10.0.0.5: Connection
  /// refused"), or empty after a connection was made.
  static std::string lastFailure();
};

}  // namespace game
