#include "game/multiplayer/BluetoothTransport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"
#include "game/multiplayer/BluetoothUtilities.h"

namespace game {

void BluetoothTransport::traceState(const char* role, const char* state, const std::string& detail) {
  nlohmann::ordered_json fields{{"role", role},
                                {"state", state},
                                {"transport", "bluetooth"},
                                {"backend", BluetoothUtilities::getInstance().backendKind()}};
  if (!detail.empty()) fields["detail"] = detail;
  engine::MainThreadQueue::post([fields] { engine::Trace::event("connection_state", fields); });
}

}  // namespace game

namespace game {

void BluetoothTransport::traceEnd(const char* role, const std::string& reason) {
  nlohmann::ordered_json fields{{"role", role},
                                {"reason", reason},
                                {"transport", "bluetooth"},
                                {"backend", BluetoothUtilities::getInstance().backendKind()}};
  engine::MainThreadQueue::post([fields] { engine::Trace::event("peer_left", fields); });
}

}  // namespace game
