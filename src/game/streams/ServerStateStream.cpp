// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/ServerStateStream.h"

#include <memory>

#include "engine/rx/EventStream.h"
#include "engine/rx/ValueStream.h"

namespace game {

namespace {

struct Streams {
  engine::rx::ValueStream<ServerState> subject{ServerState::NO_BIND};
  engine::rx::EventStream<DetonautDTO> serverSend;
};

std::unique_ptr<Streams>& streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

}  // namespace

void ServerStateStream::setState(ServerState state) { streams()->subject.publish(state); }
engine::rx::Observable<ServerState> ServerStateStream::getStream() {
  return streams()->subject.asObservable();
}
ServerState ServerStateStream::currentState() { return streams()->subject.value(); }

void ServerStateStream::send(const DetonautDTO& message) { streams()->serverSend.publish(message); }
engine::rx::Observable<DetonautDTO> ServerStateStream::onSend() {
  return streams()->serverSend.asObservable();
}

void ServerStateStream::resetForTests() { streams() = std::make_unique<Streams>(); }

}  // namespace game
