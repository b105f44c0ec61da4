// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/MultiplayerBluetoothServer.h"

#include <memory>

#include "game/multiplayer/BluetoothSession.h"
#include "game/multiplayer/BluetoothSetting.h"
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

// The slot belongs to the network session, so open(), start(), sendData() and Disconnect() all
// have to go through it to reach the same connection.
BluetoothSession::Slot& sessions() { return NetworkSession::get().bluetoothServerSessions; }

void log(const std::string& text) { WireLog::write(text); }

}  // namespace

const char* const MultiplayerBluetoothServer::UUID = BluetoothTransport::kUuid;

std::string MultiplayerBluetoothServer::APP_NAME() { return BluetoothSetting::serviceName(); }

void MultiplayerBluetoothServer::open() { sessions().open(); }

bool MultiplayerBluetoothServer::isRunning() {
  auto s = sessions().current();
  return s && !s->finished();
}

void MultiplayerBluetoothServer::start() {
  const std::shared_ptr<BluetoothSession> s = sessions().currentOrNew();
  // Marks the session finished on every return path; without it isRunning() would go on reporting
  // true. s is declared first and so destroyed last, which keeps the reference valid.
  struct Finish {
    BluetoothSession& session;
    ~Finish() { session.finish(); }
  } finish{*s};

  log("creating the server");
  auto server = BluetoothUtilities::getInstance().listenUsingRfcommWithServiceRecord(APP_NAME(), UUID);
  if (!server->isCreate()) {
    log("could not create the Bluetooth socket");
    log("error = " + server->showError());
    BluetoothTransport::traceState("host", "NO_SERVICE", server->showError());
    return;
  }
  // The session has to hold the service before accept() blocks, because Disconnect() can only
  // close what the session knows about.
  s->keepService(server);
  log("Bluetooth socket created");
  log("waiting for a connection");
  BluetoothTransport::traceState("host", "WAITING");
  std::shared_ptr<InputStream> fromPeer;
  // Only a device that greets as this game is played with; anything else is turned away
  // and the service waits on.
  while (true) {
    // A Disconnect() during the wait closes the service under this call, so it arrives here as a
    // socket that was not created.
    auto socket = server->accept();
    if (!socket->isCreate()) {
      log("could not connect");
      server->close();
      return;
    }
    log("connected");
    fromPeer = s->openStreams(socket);
    if (!fromPeer) {
      server->close();
      return;
    }
    // Success leaves the loop with fromPeer still open on the greeted device. Otherwise the socket
    // is closed and the next round accepts on the same service.
    const Handshake::Outcome outcome = s->greet(*fromPeer);
    if (outcome.greeted()) break;
    socket->close();
    // Checked before the refusal is told, so that a connection ended from this side is not
    // reported as a device turned away.
    if (s->closed()) return;
    Handshake::tellRefused("host", Handshake::refusal(outcome, "host"));
  }
  // One device at a time: nobody else finds the service while this one is served.
  server->close();
  const PeerSide& side = PeerSide::host();
  // The lambda captures nothing and finds the session again through sendData(), so it holds no
  // pointer to anything on this stack frame.
  s->keepSending(side.outgoing().subscribe([](const DetonautDTO& m) { sendData(m); }));

  StreamByteSource source(*fromPeer);
  // The throttled source borrows both source and s, which are declared earlier and therefore
  // outlive it.
  ThrottledSource throttled(source, [&s] { return s->closed(); });
  side.play(
      throttled, [](const char* role, const char* state) { BluetoothTransport::traceState(role, state); },
      [&s] { s->close(); });
  // The reason is asked of source itself, since that is the object that did the reading; a source
  // that has not failed simply ran out.
  BluetoothTransport::traceEnd("host", source.failed() ? source.failure() : "end of stream");
  log("client not answering, closing the Bluetooth connection");
  if (source.failed()) {
    log("closing the Bluetooth connection (read failed)");
    log("error = " + source.failure());
  } else {
    log("closing the Bluetooth connection (stream ended)");
  }
}

void MultiplayerBluetoothServer::sendData(const DetonautDTO& message) {
  // The local shared_ptr keeps the session alive through send(), even if open() puts a new one in
  // the slot meanwhile.
  if (auto s = sessions().current()) s->send(message);
}

void MultiplayerBluetoothServer::Disconnect() {
  auto s = sessions().current();
  if (!s) return;
  if (s->close()) log("client not answering, closing the Bluetooth connection");
}

}  // namespace game
