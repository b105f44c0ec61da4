// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattlePositionTrace.h"

#include <chrono>

#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"
#include "engine/core/Trace.h"
#include "game/modes/battle/BattleDetonaut.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/player/Player.h"

namespace game {

namespace {

constexpr int kEveryFrames = 2;

double monotonicMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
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
  const double now = monotonicMs();
  for (engine::GameObject* o : scene.findGameObjectsWithTag("Player")) {
    auto* p = o->getComponent<Player>();
    if (!p || o->isDestroyed()) continue;
    const engine::Vec2 at = o->transform().position() - engine::Vec2{0.0f, Player::kFootOffset};
    engine::Trace::event("battle_drawn", {{"player", p->playerNumber},
                                          {"x", at.x},
                                          {"y", at.y},
                                          {"local", p->isTheMainPlayer},
                                          {"bot", false},
                                          {"dir", static_cast<int>(p->direction)},
                                          {"mono_ms", now}});
  }
  for (engine::GameObject* o : scene.findGameObjectsWithTag("EnemyAI")) {
    auto* b = o->getComponent<BattleDetonaut>();
    if (!b || o->isDestroyed() || b->isDead()) continue;
    const engine::Vec2 at = o->transform().position();
    engine::Trace::event("battle_drawn", {{"player", b->playerNumber},
                                          {"x", at.x},
                                          {"y", at.y},
                                          {"local", BattleSession::isHost()},
                                          {"bot", true},
                                          {"dir", static_cast<int>(b->direction)},
                                          {"mono_ms", now}});
  }
}

}  // namespace game
