// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What announcing a hosted game keeps: the answerer of broadcast queries and the DNS-SD
// publisher. The network session holds the one instance (NetworkSession::gameAnnouncer);
// only GameAnnouncer.cpp reads or writes it.
//
// Threads: the main thread only; the answerer's thread keeps to the answerer's own state.
#include "game/multiplayer/discovery/BroadcastAnswerer.h"
#include "game/multiplayer/discovery/DnsServiceDiscovery.h"

namespace game::discovery {

struct GameAnnouncerState {
  BroadcastAnswerer answerer;
  DnsServicePublisher publisher;
  /// The publisher took the game (the daemon may still be registering it).
  bool published = false;
};

}  // namespace game::discovery
