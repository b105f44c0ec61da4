// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/PeerSide.h"

#include "engine/core/Time.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

// Holds the fixed description of each side and the one routine that runs a connected game for
// either. host() and client() build their table on the first call and return the same object
// afterwards. play() takes mode, publishers and decoder from that table and never asks which side
// it is on. It returns only after the source has ended, so it occupies its thread for the whole
// connection.
const PeerSide& PeerSide::host() {
  static const PeerSide side{
      "host",
      GameModeState::SERVER_MULTIPLAYER,
      "ACCEPT",
      "CLOSE",
      [] { ServerStateStream::setState(ServerState::ACCEPT); },
      [] { ServerStateStream::setState(ServerState::CLOSE); },
      &ServerStateStream::onSend,
      &MultiplayerTcpServer::receiveFrames,
  };
  return side;
}

const PeerSide& PeerSide::client() {
  static const PeerSide side{
      "client",
      GameModeState::CLIENT_MULTIPLAYER,
      "CONNECTED",
      "CLOSED",
      [] { ClientStateStream::setState(ClientState::CONNECTED); },
      [] { ClientStateStream::setState(ClientState::CLOSED); },
      &ClientStateStream::onSend,
      &MultiplayerTcpClient::receiveFrames,
  };
  return side;
}

void PeerSide::play(ByteSource& source, StateTrace trace, const std::function<void()>& whenPeerGone) const {
  // Mode and real time are set before the connected state is published, so whoever reacts to that
  // state finds them in place.
  Session::setMode(mode);
  engine::Time::setKeepsRealTime(true);
  publishConnected();
  trace(role, connectedState);

  receiveFrames(source);

  // Runs before the closed state is published, so the transport has let go by the time watchers
  // hear of it. The default is an empty function, which would throw if called.
  if (whenPeerGone) whenPeerGone();
  engine::Time::setKeepsRealTime(false);
  publishClosed();
  trace(role, closedState);
}

}  // namespace game
