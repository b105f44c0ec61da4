#include "game/multiplayer/NetworkTrace.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Trace.h"

namespace game::nettrace {

void event(const std::string& name, nlohmann::ordered_json fields) {
  engine::MainThreadQueue::post([name, fields = std::move(fields)] { engine::Trace::event(name, fields); });
}

void connectionState(const std::string& role, const std::string& state) {
  event("connection_state", {{"role", role}, {"state", state}});
}

}  // namespace game::nettrace
