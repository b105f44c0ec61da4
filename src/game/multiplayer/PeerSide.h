// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two sides of a two-device game, host and joining device, as every transport (TCP and
// Bluetooth) tells them apart: the game mode each plays in, the state stream the lobby and
// the level watch, the messages it writes to the peer and the decoder of what it receives.
// A transport finds its own way to a connection; once connected it hands the bytes from
// the peer to play(), which is the same for all of them.
#include <functional>

#include "engine/rx/Observable.h"
#include "game/multiplayer/ByteSource.h"
#include "game/persistence/GameModeState.h"
#include "game/streams/DetonautDTO.h"

namespace game {

struct PeerSide {
  /// How a transport writes a state change of `role` ("host", "client") to the trace.
  using StateTrace = void (*)(const char* role, const char* state);

  /// "host" or "client", as the trace and the log name the side.
  const char* role;
  GameModeState mode;
  /// The names of the state published when the connection starts and when it ends.
  const char* connectedState;
  const char* closedState;
  void (*publishConnected)();
  void (*publishClosed)();
  /// What this side sends; the connected transport writes every message to the peer.
  engine::rx::Observable<DetonautDTO> (*outgoing)();
  /// Reads and decodes frames until `source` ends.
  void (*receiveFrames)(ByteSource& source);

  static const PeerSide& host();
  static const PeerSide& client();

  /// The connected part of a connection, on its thread: the side's game mode, real time
  /// (the other device's clocks are real, also for a copy without a window), the connected
  /// state, frames from `source` until it ends, then `whenPeerGone` (the transport lets go
  /// of the connection) and the closed state.
  void play(ByteSource& source, StateTrace trace, const std::function<void()>& whenPeerGone = {}) const;
};

}  // namespace game
