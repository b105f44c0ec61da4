// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The server (host) side of a two-device game.
//
// Decoding: checkData is shared by both server transports (TCP and Bluetooth); it runs on
// the connection thread and publishes onto NetworkStateStream.
//
// The TCP connection: start() is the whole life of one hosting, run on its own connection
// thread (startThread): listen on the chosen address and port (WAITING), accept one peer,
// close the listener so that a second device is refused at once, publish ACCEPT and read
// frames until the peer closes, a read fails, 10 s pass without a byte or stop() is called;
// then CLOSE. Every message published on ServerStateStream::send() meanwhile is written on
// the publishing thread, never blocking it.
//
// Who calls what: the host panel starts the thread and stops it when it closes; the scene
// controller stops it when a level leaves for the menu; the program stops it and waits for
// the thread when it quits (shutdown()).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameInfo.h"

namespace game {

class MultiplayerTcpServer {
 public:
  /// Size of the server's receive buffer; a longer payload is dropped whole.
  static constexpr std::size_t kReceiveBufferSize = 100;
  /// Receive and send time-out of the accepted connection: this long without a byte ends it.
  static constexpr int kTimeoutMs = 10000;
  /// The time-out in use (the network session's): kTimeoutMs; tests shorten it.
  static std::atomic<int>& timeoutMs();

  /// Decodes one received frame: the first `length` bytes of `buffer` are its payload.
  /// The server decodes only the client's own messages (hero movement, bombs, death, skin,
  /// level text); anything else is consumed without effect. A malformed payload is logged
  /// and dropped. Never throws, whatever the bytes.
  static DecodeOutcome checkData(std::span<const std::uint8_t> buffer, int length, GameInfo code);

  /// Reads frames from `source` until it ends, decoding each with `checkData`, in a
  /// receive buffer of kReceiveBufferSize bytes kept for the whole connection.
  static void receiveFrames(ByteSource& source);

  /// The whole life of one hosting on the calling thread; returns when it ends. Uses the
  /// stop signal of the last startThread (a fresh one when called directly).
  static void start(const IpAddress& address);
  /// Runs start(address) on a new connection thread, once the previous one has ended.
  /// Main thread.
  static void startThread(const IpAddress& address);
  /// Whether a connection thread was ever started.
  static bool threadStarted();
  /// Writes one message to the accepted peer, if any. Any thread.
  static void sendData(const DetonautDTO& message);
  /// Ends the hosting at once: the listener stops (a device connecting is refused) and an
  /// accepted connection is closed. Any thread; does not wait.
  static void stop();
  /// stop(), then waits for the connection thread to end. At quit and in tests.
  static void shutdown();

  /// Why the last hosting could not listen ("Address already in use", ...), or empty.
  static std::string listenFailure();
  /// The port the listener is bound to while WAITING (0 otherwise).
  static std::uint16_t listeningPort();
};

}  // namespace game
