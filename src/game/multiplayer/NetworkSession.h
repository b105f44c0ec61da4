// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the network keeps for the whole run, in one object. It is process-wide, not the
// scene's, because the connection threads touch it and a connection outlives the scene that
// opened it; it is not part of the session (persistence/Session.h), which is the main
// thread's only.
//
// Who may touch what:
// - any thread: every public member below. Each is an atomic, guards itself (the slots,
//   the registry, the connections, the Bluetooth handle) or sits behind the mutex beside it;
// - one part of the network only: the battle host's, the battle's, its clock's, the game
//   search's and the announcer's state. Each is defined in a header of its own, which says
//   which threads touch what under which of its mutexes, and only its owner's .cpp uses it;
// - the main thread only: the lobby's connection threads, through lobby(), which checks it.
//
// Made at first use and never destroyed, so a connection thread or a static's destructor
// that runs at exit still finds it. The game never replaces it; tests start from a new one
// (tests/support/FreshNetwork.h, a friend), only while no connection thread, battle host
// thread or game search runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/RateGate.h"
#include "game/multiplayer/BluetoothEvent.h"
#include "game/multiplayer/BluetoothSession.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/TcpConnection.h"

namespace test_support {
class FreshNetwork;
}

namespace game {

namespace discovery {
struct GameAnnouncerState;
struct GameFinderState;
}  // namespace discovery

class BluetoothUtilities;
struct BattleClockState;
struct BattleHostState;
struct BattleSessionState;

class NetworkSession {
 public:
  NetworkSession();
  ~NetworkSession();
  NetworkSession(const NetworkSession&) = delete;
  NetworkSession& operator=(const NetworkSession&) = delete;

  /// The one network session. Any thread.
  static NetworkSession& get();

  /// Where the game listens and connects: set at start-up (flags, environment) and by tests.
  struct Settings {
    std::atomic<std::uint16_t> port{NetworkSettings::kDefaultPort};
    /// The port the TCP listener is bound to while it waits for a device (0 otherwise).
    std::atomic<std::uint16_t> listeningPort{0};
    std::mutex addressMutex;
    /// Guarded by addressMutex; empty: chosen automatically.
    std::string listenAddress;
  };
  Settings settings;

  /// The time-outs in use, in milliseconds: each transport's constant; tests shorten them.
  struct TimeOuts {
    std::atomic<int> tcpClient;
    std::atomic<int> tcpServer;
    std::atomic<int> handshake;
    /// A Bluetooth peer that sends nothing for this long is gone.
    std::atomic<int> bluetoothSilence;
    /// A Bluetooth message not handed to the peer within this long ends the connection.
    std::atomic<int> bluetoothWrite;
    /// A battle device that sends nothing for this long is gone.
    std::atomic<int> battleDevice;
  };
  TimeOuts timeOuts;

  /// True from the start of an attempt to join until it fails or the connection ends.
  std::atomic<bool> tcpClientRunning{false};
  /// The same for a Bluetooth join; the scanning panel ignores taps while it is set.
  std::atomic<bool> bluetoothClientRunning{false};

  /// The handle on the machine's Bluetooth (BluetoothUtilities.h), guarded by its own
  /// mutex; declared before the connections, so it outlives their sockets.
  const std::unique_ptr<BluetoothUtilities> bluetoothAdapter;

  /// Every connection thread alive; declared before the threads, so it outlives them.
  ConnectionThread::Registry threads;

  /// The TCP connection of each side.
  TcpConnection joining;
  TcpConnection hosting;
  /// The Bluetooth session of each side.
  BluetoothSession::Slot bluetoothClientSessions;
  BluetoothSession::Slot bluetoothServerSessions;

  /// What the Bluetooth side tells the lobby: the device picked, a join's progress.
  engine::rx::EventStream<std::int32_t> selectedDevice;
  engine::rx::EventStream<BluetoothClientStateInfo> bluetoothClientState;

  /// Where the wire's log lines go (guarded by wireLogMutex); empty: the engine's log.
  std::mutex wireLogMutex;
  std::function<void(std::string_view)> wireLogSink;

  /// Lines about dropped frames, a few a second (guarded by dropMutex).
  std::mutex dropMutex;
  engine::RateGate dropGate;

  /// The battle host's listener, threads and devices (battle/BattleHostState.h): only
  /// BattleHost touches it, from the threads that state names.
  const std::unique_ptr<BattleHostState> battleHost;
  /// This device's battle and its clock (battle/BattleSessionState.h, BattleClockState.h):
  /// only BattleSession and BattleClock touch them, each under its own mutex.
  const std::unique_ptr<BattleSessionState> battleSession;
  const std::unique_ptr<BattleClockState> battleClock;
  /// The search for hosted games and the announcing of this one (discovery/GameFinderState.h,
  /// GameAnnouncerState.h): only GameFinder and GameAnnouncer touch them, from the threads
  /// those headers name.
  const std::unique_ptr<discovery::GameFinderState> gameFinder;
  const std::unique_ptr<discovery::GameAnnouncerState> gameAnnouncer;

  /// The lobby's connection threads: the joining side's and the host's Bluetooth thread. A
  /// connection outlives the lobby screens that start it. Main thread only (checked).
  struct Lobby {
    explicit Lobby(ConnectionThread::Registry& registry);
    ConnectionThread bluetoothClient;
    ConnectionThread bluetoothServer;
  };
  Lobby& lobby();

 private:
  friend class test_support::FreshNetwork;
  static std::unique_ptr<NetworkSession>& slot();

  Lobby lobby_;
};

}  // namespace game
