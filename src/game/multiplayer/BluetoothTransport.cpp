// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothTransport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "game/multiplayer/BluetoothUtilities.h"

namespace game {

// Hands connection events from any calling thread to the main thread, where they are written to
// the trace. Both methods look up the backend's kind first, on the caller's thread, and post a
// closure that owns copies of its strings. The event is thus written some time after the call
// returns.
void BluetoothTransport::traceState(const char* role, const char* state, const std::string& detail) {
  const std::string backend = BluetoothUtilities::getInstance().backendKind();
  // role and state are bare pointers, so they are copied into strings that live until the closure
  // runs.
  engine::MainThreadQueue::post([role = std::string(role), state = std::string(state), detail, backend] {
    if (detail.empty())
      engine::Trace::event(
          "connection_state",
          {{"role", role}, {"state", state}, {"transport", "bluetooth"}, {"backend", backend}});
    else
      engine::Trace::event("connection_state", {{"role", role},
                                                {"state", state},
                                                {"transport", "bluetooth"},
                                                {"backend", backend},
                                                {"detail", detail}});
  });
}

void BluetoothTransport::traceEnd(const char* role, const std::string& reason) {
  const std::string backend = BluetoothUtilities::getInstance().backendKind();
  engine::MainThreadQueue::post([role = std::string(role), reason, backend] {
    engine::Trace::event(
        "peer_left", {{"role", role}, {"reason", reason}, {"transport", "bluetooth"}, {"backend", backend}});
  });
}

}  // namespace game
