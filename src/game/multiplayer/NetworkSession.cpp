// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/NetworkSession.h"

#include "engine/core/Assert.h"
#include "engine/core/MainThreadQueue.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/battle/BattleClockState.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "game/multiplayer/battle/BattleHostState.h"
#include "game/multiplayer/battle/BattleSessionState.h"
#include "game/multiplayer/discovery/GameAnnouncerState.h"
#include "game/multiplayer/discovery/GameFinderState.h"

namespace game {

// Builds the process-wide network state and hands out access to it. get() dereferences the pointer
// held by slot(), which creates the object on first use. The transports' accessors forward to
// atomics inside that object and look it up afresh on each call, so they follow the slot if its
// object is replaced. lobby() also checks the calling thread. The constructor, and whatever its
// members run while being built, must not call get(): the first construction happens inside
// slot()'s static initialisation, which cannot be re-entered.
NetworkSession::NetworkSession()
    : timeOuts{MultiplayerTcpClient::kTimeoutMs,
               MultiplayerTcpServer::kTimeoutMs,
               Handshake::kTimeoutMs,
               BluetoothTransport::kSilenceMs,
               BluetoothTransport::kWriteTimeoutMs,
               BattleHost::kDeviceTimeoutMs},
      bluetoothAdapter(std::make_unique<BluetoothUtilities>()),
      joining(PeerSide::client()),
      hosting(PeerSide::host()),
      dropGate(wire::kDropLinesPerSecond),
      battleHost(std::make_unique<BattleHostState>()),
      battleSession(std::make_unique<BattleSessionState>()),
      battleClock(std::make_unique<BattleClockState>()),
      gameFinder(std::make_unique<discovery::GameFinderState>()),
      gameAnnouncer(std::make_unique<discovery::GameAnnouncerState>()),
      lobby_(threads) {}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the complete types.
NetworkSession::~NetworkSession() = default;

// The registry is the session's `threads`. It is declared before lobby_, so it is already built
// when this runs and is destroyed after both threads.
NetworkSession::Lobby::Lobby(ConnectionThread::Registry& registry)
    : bluetoothClient(registry, [] { MultiplayerBluetoothClient::Disconnect(); }),
      bluetoothServer(registry, [] { MultiplayerBluetoothServer::Disconnect(); }) {}

std::unique_ptr<NetworkSession>& NetworkSession::slot() {
  // Never destroyed: a connection thread, or a static's destructor, may reach it at exit.
  static auto* slot = new std::unique_ptr<NetworkSession>(std::make_unique<NetworkSession>());
  // Handed out by reference so that the friend class can put a new session in the slot. Static
  // initialisation is thread-safe, so threads racing on the first call get the same session.
  return *slot;
}

NetworkSession& NetworkSession::get() { return *slot(); }

NetworkSession::Lobby& NetworkSession::lobby() {
  // No lock is taken here; this check is what keeps other threads away from the lobby.
  ENGINE_ASSERT(engine::MainThreadQueue::isMainThread(), "the lobby's threads are the main thread's");
  return lobby_;
}

// The transports' switches and time-outs, named by the transport they belong to.
std::atomic<int>& MultiplayerTcpClient::timeoutMs() { return NetworkSession::get().timeOuts.tcpClient; }
// Returns the atomic itself, not its value, so a caller can both load and store through the
// result.
std::atomic<bool>& MultiplayerTcpClient::isRun() { return NetworkSession::get().tcpClientRunning; }
std::atomic<int>& MultiplayerTcpServer::timeoutMs() { return NetworkSession::get().timeOuts.tcpServer; }
std::atomic<int>& Handshake::timeoutMs() { return NetworkSession::get().timeOuts.handshake; }
std::atomic<bool>& MultiplayerBluetoothClient::running() {
  return NetworkSession::get().bluetoothClientRunning;
}
std::atomic<int>& BluetoothTransport::silenceMs() { return NetworkSession::get().timeOuts.bluetoothSilence; }
std::atomic<int>& BluetoothTransport::writeTimeoutMs() {
  return NetworkSession::get().timeOuts.bluetoothWrite;
}
// timeOuts is filled by position in the constructor. The fields are of one type, so a list out of
// step with the order in TimeOuts would compile and silently swap two time-outs.
std::atomic<int>& BattleHost::timeoutMs() { return NetworkSession::get().timeOuts.battleDevice; }

}  // namespace game
