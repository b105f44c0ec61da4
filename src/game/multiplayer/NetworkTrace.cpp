// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/NetworkTrace.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"

namespace game::nettrace {

// Posts each trace event to the main thread's queue as a closure that owns copies of its strings,
// since the caller's arguments may be gone by the time it runs.
void connectionState(const std::string& role, const std::string& state) {
  engine::MainThreadQueue::post([role, state] {
    engine::Trace::event("connection_state", {{"role", role}, {"state", state}});
  });
}

void peerLeft(const std::string& role, const std::string& reason) {
  engine::MainThreadQueue::post([role, reason] {
    engine::Trace::event("peer_left", {{"role", role}, {"reason", reason}});
  });
}

}  // namespace game::nettrace
