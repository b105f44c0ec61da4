// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trace events of the transports. The connection threads may not write the trace
// themselves (it belongs to the main thread and its frame count), so each event is handed
// to the main thread and written at its next drain.
#include <string>

namespace game::nettrace {

/// "connection_state" with the role ("host" or "client") and the state's name.
void connectionState(const std::string& role, const std::string& state);
/// "peer_left": the connection of `role` ended, and why.
void peerLeft(const std::string& role, const std::string& reason);

}  // namespace game::nettrace
