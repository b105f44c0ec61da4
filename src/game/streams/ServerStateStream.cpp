// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/ServerStateStream.h"

#include <memory>

#include "game/streams/HolderStreams.h"

namespace game {

// Keeps the server role's connection state and its outgoing messages as two publishers in a single
// holder, built on the first call of streams(). Every accessor goes through the returned reference
// to the unique_ptr, so replacing the holder takes effect at once.
std::unique_ptr<ServerStateStream::Streams>& ServerStateStream::streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

void ServerStateStream::setState(ServerState state) { streams()->subject.publish(state); }
engine::rx::Observable<ServerState> ServerStateStream::getStream() {
  return streams()->subject.asObservable();
}
ServerState ServerStateStream::currentState() { return streams()->subject.value(); }

void ServerStateStream::send(const DetonautDTO& message) { streams()->serverSend.publish(message); }
engine::rx::Observable<DetonautDTO> ServerStateStream::onSend() {
  return streams()->serverSend.asObservable();
}

}  // namespace game
