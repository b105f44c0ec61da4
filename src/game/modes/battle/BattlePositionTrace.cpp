// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattlePositionTrace.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"
#include "engine/core/Trace.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/player/Player.h"

namespace game {

namespace {

// Samples where heroes and bots stand on this device and writes them as a single trace event.
// While a battle session is active and the trace is on, every second call for a scene stamps the
// time, then adds four fields for each hero and each living bot found by tag. The call count is
// kept in a scene service, so each scene counts its own calls.
constexpr int kEveryFrames = 2;

double monotonicMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void add(std::vector<engine::TraceField>& fields, char kind, int player, engine::Vec2 at, bool local,
         int heading) {
  // Kind letter and number prefix the field names, so many objects share one event without
  // clashing: hero 2 gives "h2x", "h2y", "h2dir" and "h2local".
  const std::string tag = std::string(1, kind) + std::to_string(player);
  fields.push_back({tag + "x", at.x});
  fields.push_back({tag + "y", at.y});
  fields.push_back({tag + "dir", heading});
  fields.push_back({tag + "local", local});
}

// The calls made in the scene so far.
struct DrawnCalls : engine::SceneService {
  explicit DrawnCalls(engine::Scene&) {}
  int calls = 0;
};

}  // namespace

void traceDrawnPositions(engine::Scene& scene) {
  if (!BattleSession::active() || !engine::Trace::enabled()) return;
  if (++scene.service<DrawnCalls>().calls % kEveryFrames != 0) return;
  // One line for every object: lines of one kind are few a second (the trace's gate).
  std::vector<engine::TraceField> fields{{"mono_ms", monotonicMs()}};
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Player")) {
    auto* p = o->getComponent<Player>();
    if (!p || o->isDestroyed()) continue;
    // A hero's transform is kFootOffset away from the point that places it in the grid; taking it
    // off makes hero and bot positions comparable.
    add(fields, 'h', p->playerNumber, o->transform().position() - engine::Vec2{0.0f, Player::kFootOffset},
        p->isTheMainPlayer, static_cast<int>(p->direction));
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("EnemyAI")) {
    auto* b = o->getComponent<BattleDetonaut>();
    if (!b || o->isDestroyed() || b->isDead()) continue;
    add(fields, 'b', b->playerNumber, o->transform().position(), BattleSession::isHost(),
        static_cast<int>(b->direction));
  }
  engine::Trace::event("battle_drawn", fields);
}

}  // namespace game
