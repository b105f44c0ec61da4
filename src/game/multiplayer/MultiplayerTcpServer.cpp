// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/MultiplayerTcpServer.h"

#include <atomic>
#include <memory>
#include <string>

#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/NetworkTrace.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/TcpConnection.h"
#include "game/multiplayer/WireLog.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

TcpConnection& hosting() { return NetworkSession::get().hosting; }

/// The port the listener is bound to while WAITING (0 otherwise).
std::atomic<std::uint16_t>& listenerPort() { return NetworkSession::get().settings.listeningPort; }

}  // namespace

// ---- decoding ------------------------------------------------------------------------------

DecodeOutcome MultiplayerTcpServer::checkData(std::span<const std::uint8_t> buffer, int length,
                                              GameInfo code) {
  // The host decodes nothing of its own: host-only messages, GAME_SYNC and unknown codes.
  return wire::decodeFrame(buffer, length, code,
                           [](GameInfo, std::string_view) { return DecodeOutcome::Ignored; });
}

void MultiplayerTcpServer::receiveFrames(ByteSource& source) {
  FrameReceiver receiver(kReceiveBufferSize, [](std::span<const std::uint8_t> buffer, int length,
                                                GameInfo code) { checkData(buffer, length, code); });
  receiver.run(source);
}

// ---- the connection ------------------------------------------------------------------------

void MultiplayerTcpServer::start(const IpAddress& address) {
  const std::shared_ptr<StopSignal> stop = hosting().begin();

  TcpListener listener;
  std::string error;
  if (!listener.open(address, NetworkSettings::port(), &error)) {
    WireLog::write("could not create a server on " + address.text + ":" +
                   std::to_string(NetworkSettings::port()) + ": " + error);
    hosting().fail(error);
    return;
  }
  WireLog::write("server listening on port " + std::to_string(listener.boundPort()));
  ServerStateStream::setState(ServerState::WAITING);
  nettrace::connectionState("host", "WAITING");
  listenerPort() = listener.boundPort();

  std::shared_ptr<TcpStream> stream;
  // Only a device that greets as this game is played with; anything else is turned away
  // and the hosting waits on.
  for (std::string refused; (stream = listener.accept(stop, &error)); stream.reset()) {
    if (hosting().greet(*stream, *stop, refused)) break;
    if (!refused.empty()) Handshake::tellRefused("host", refused);
  }
  // One peer per hosting: from here on a second device is refused, not left waiting.
  listener.close();
  listenerPort() = 0;
  if (!stream) {
    WireLog::write(error);
    return;
  }
  WireLog::write("connection accepted");
  hosting().serve(stream, *stop, timeoutMs(), "client not answering, closing the connection");
}

void MultiplayerTcpServer::startThread(const IpAddress& address) {
  hosting().startThread([address] { start(address); });
}

bool MultiplayerTcpServer::threadStarted() { return hosting().threadStarted(); }

void MultiplayerTcpServer::sendData(const DetonautDTO& message) { hosting().send(message); }

void MultiplayerTcpServer::stop() { hosting().stop(); }

void MultiplayerTcpServer::shutdown() { hosting().shutdown(); }

std::string MultiplayerTcpServer::listenFailure() { return hosting().failure(); }

std::uint16_t MultiplayerTcpServer::listeningPort() { return listenerPort(); }

}  // namespace game
