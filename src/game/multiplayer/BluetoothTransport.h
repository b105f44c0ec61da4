// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two Bluetooth transports share: the service UUID, the limits that keep a lost or
// hostile peer from holding a connection, and the trace of connection events.
#include <atomic>
#include <chrono>
#include <string>

namespace game {

struct BluetoothTransport {
  /// The game's service on both sides.
  static constexpr const char* kUuid = "00000000-0000-1000-8000-00805F9B34FB";
  /// A peer that sends nothing for this long is gone: during a level both sides send a
  /// keep-alive every 5 seconds. The one in use is the network session's; tests shorten it.
  static constexpr int kSilenceMs = 10000;
  static std::atomic<int>& silenceMs();
  /// A message that cannot be handed to the peer within this long ends the connection: it
  /// is written on the thread that publishes it (the main thread for gameplay), which must
  /// never wait long for a peer that stopped reading. Messages are a few dozen bytes and the
  /// system buffers many of them, so a live peer never comes near it.
  static constexpr int kWriteTimeoutMs = 500;
  static std::atomic<int>& writeTimeoutMs();

  static std::chrono::milliseconds silence() { return std::chrono::milliseconds(silenceMs().load()); }
  static std::chrono::milliseconds writeTimeout() {
    return std::chrono::milliseconds(writeTimeoutMs().load());
  }

  /// Writes "connection_state" {role, state, transport, backend} to the trace, from the main
  /// thread (the connection threads hand it over).
  static void traceState(const char* role, const char* state, const std::string& detail = {});
  /// "peer_left" {role, reason, transport, backend}, the same way.
  static void traceEnd(const char* role, const std::string& reason);
};

}  // namespace game
