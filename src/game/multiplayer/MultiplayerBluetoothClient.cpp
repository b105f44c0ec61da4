// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/MultiplayerBluetoothClient.h"

#include <memory>
#include <string>

#include "game/multiplayer/BluetoothEvent.h"
#include "game/multiplayer/BluetoothSession.h"
#include "game/multiplayer/BluetoothSockets.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/PeerSide.h"
#include "game/multiplayer/StreamByteSource.h"
#include "game/multiplayer/ThrottledSource.h"
#include "game/multiplayer/WireLog.h"

namespace game {

namespace {

// Runs the joining side of a Bluetooth game. connect() works through one attempt on the calling
// thread: create the socket, connect, open the streams, greet the host, then play until the
// connection ends. The session slot in NetworkSession is what ties the calls together: open()
// prepares a session, connect() picks it up, and sendData() and Disconnect() reach it from
// elsewhere.
BluetoothSession::Slot& sessions() { return NetworkSession::get().bluetoothClientSessions; }

void log(const std::string& text) { WireLog::write(text); }

// Shared by the failures to create the socket, to connect and to greet, so that each one both
// reports REFUSED and clears running.
void refuse(std::int32_t index) {
  BluetoothEvent::bluetoothSate().publish({index, BluetoothClientState::REFUSED});
  MultiplayerBluetoothClient::running() = false;
}

}  // namespace

const char* const MultiplayerBluetoothClient::UUID = BluetoothTransport::kUuid;

void MultiplayerBluetoothClient::open() {
  running() = true;
  sessions().open();
}

void MultiplayerBluetoothClient::connect(std::int32_t index) {
  // Takes the session open() made, so a Disconnect() issued in between applies to this attempt;
  // without one, a new session is created.
  const std::shared_ptr<BluetoothSession> s = sessions().currentOrNew();
  running() = true;
  log("connecting over Bluetooth to device " + std::to_string(index));
  auto socket = BluetoothUtilities::getInstance().createRfcommSocketToServiceRecord(UUID, index);
  if (!socket->isCreate()) {
    log("could not create the Bluetooth socket");
    refuse(index);
    BluetoothTransport::traceState("client", "REFUSED", socket->error());
    return;
  }
  // Handed to the session before the blocking connect(), so that closing the session from another
  // thread can concern this socket too.
  s->keepSocket(socket);
  const bool connected = socket->connect();
  log(std::string("connected = ") + (connected ? "True" : "False"));
  if (!connected) {
    refuse(index);
    log("connection refused");
    BluetoothTransport::traceState("client", "REFUSED", socket->error());
    return;
  }
  const std::shared_ptr<InputStream> fromPeer = s->openStreams(socket);
  if (!fromPeer) return;
  // Greets before the subscription below exists, so no game message is forwarded to a peer that
  // has not proved to be Detonaut.
  if (const Handshake::Outcome outcome = s->greet(*fromPeer); !outcome.greeted()) {
    socket->close();
    refuse(index);
    // If the session was closed on this side, the failed greeting is only traced; the player is
    // not told that the host refused.
    if (!s->closed()) Handshake::tellRefused("client", Handshake::refusal(outcome, "client"));
    BluetoothTransport::traceState("client", "REFUSED", Handshake::refusal(outcome, "client"));
    return;
  }
  BluetoothUtilities::getInstance().cancelDiscovery();
  const PeerSide& side = PeerSide::client();
  // Forwards through sendData(), which looks up the current session for each message; the session
  // keeps the subscription.
  s->keepSending(side.outgoing().subscribe([](const DetonautDTO& m) { sendData(m); }));

  StreamByteSource source(*fromPeer);
  ThrottledSource throttled(source, [&s] { return s->closed(); });
  // The callbacks capture s by reference, so they are valid only while connect() is running and
  // must not be kept after play() returns.
  side.play(
      throttled, [](const char* role, const char* state) { BluetoothTransport::traceState(role, state); },
      [&s] {
        s->close();
        running() = false;
        log("client not answering, closing the connection");
      });
  // Asks the inner source, which knows whether reading failed or the stream simply ended; the
  // throttled wrapper is not consulted.
  BluetoothTransport::traceEnd("client", source.failed() ? source.failure() : "end of stream");
  log(source.failed() ? "closing the Bluetooth connection (read failed)"
                      : "closing the Bluetooth connection (stream ended)");
}

void MultiplayerBluetoothClient::sendData(const DetonautDTO& message) {
  if (auto s = sessions().current()) s->send(message);
}

void MultiplayerBluetoothClient::Disconnect() {
  // Cleared even when there is no session, so the scanning panel accepts taps again.
  running() = false;
  auto s = sessions().current();
  if (!s) return;
  // The line is logged only when close() returns true; the ending callback in connect() closes the
  // same session.
  if (s->close()) log("client not answering, closing the connection");
}

}  // namespace game
