// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host of a battle for up to four devices over TCP. It listens on the chosen address
// and port and, while its lobby is open, takes up to three devices; each one must ask for
// places (BATTLE_JOIN) within a few seconds. When the host starts the match it assigns the
// places, tells every device its number and the owners of all places, and sends the
// battle's settings. From then on it writes everything the host publishes on
// ServerStateStream::send() to every device, and relays each device's hero messages to
// the others after checking them.
//
// A device that does not join in time, floods, stalls (sends nothing for the time-out or
// stops reading), sends a malformed or out-of-range frame, a frame no device sends, or a
// message for a place that is not its own is dropped alone: the others play on. A device
// that leaves during a match gives its places to bots (BattleSession::placeToBot and the
// left-place stream, on the main thread). A device beyond the third, or one that comes
// after the match started, is refused: its connection is closed at once.
//
// Threads: one that accepts, one per device that reads, and one that pings the devices
// every second and tells them all the round trips. Everything the main thread must see
// is posted to it.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/multiplayer/TcpSocket.h"
#include "game/streams/GameInfo.h"

namespace game {

class BattleHost {
 public:
  static constexpr int kMaxJoiningDevices = 3;
  static constexpr std::size_t kReceiveBufferSize = 100;
  static constexpr int kJoinWithinMs = 3000;
  static constexpr int kMaxFramesPerSecond = 300;
  /// Writes that find a device's socket full, in a row, before it counts as stalled.
  static constexpr int kMaxDroppedWrites = 200;
  static constexpr int kPingEveryMs = 1000;
  /// A device that sends nothing for this long is gone (the level's keep-alive and the
  /// answers to the host's pings keep a live one talking).
  static constexpr int kDeviceTimeoutMs = 10000;
  /// The one in use (the network session's); tests shorten it.
  static std::atomic<int>& timeoutMs();

  struct DeviceView {
    int device = 0;
    std::string name;
    int players = 1;
    int roundTripMs = -1;
  };

  enum class Verdict { Accepted, Ignored, Hostile };

  /// Opens the listener on (address, the configured port) and starts accepting devices.
  /// False with `error` set when it cannot listen. Main thread.
  static bool start(const IpAddress& address, std::string* error);
  static bool running();
  static std::uint16_t boundPort();
  /// The devices that joined and are still connected, by number.
  static std::vector<DeviceView> devices();
  /// Closes the lobby and assigns the places: the host's `hostPlayers` first, then each
  /// device's in the order of their numbers; bots take the rest of the match's places.
  /// Sends every device its number, the places and the settings. Main thread. Returns the
  /// number of devices playing (0: nobody joined, nothing is sent and the lobby stays open).
  static int startMatch(int hostPlayers);
  /// Ends everything at once: the listener and every device. Any thread; does not wait.
  static void stop();
  /// stop(), then waits for every thread.
  static void shutdown();

  /// What the host makes of one frame from `device` (the reading thread's check; public
  /// for the tests). A Hostile frame drops the device.
  static Verdict judge(int device, GameInfo code, std::string_view payload);
};

}  // namespace game
