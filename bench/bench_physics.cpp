// SPDX-License-Identifier: GPL-3.0-or-later
// The physics step of a full stage: a 31 x 13 tile map (walls around, pillars on
// every other cell) with 100 moving bodies and some pickups, and the queries the
// movers make each step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TileCollider.h"

namespace {
using namespace engine;

constexpr int kWidth = 31;
constexpr int kHeight = 13;
constexpr int kBodies = 100;
constexpr int kPickups = 30;
constexpr float kSpeed = 4.0f;

bool isWall(int x, int y) {
  return x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1 || (x % 2 == 0 && y % 2 == 0);
}

struct Stage {
  std::vector<Body*> bodies;
  std::vector<Vec2> heading;
  std::vector<Collider*> colliders;
  PhysicsWorld* world = nullptr;

  Stage() {
    SceneManager::reset();
    SceneManager::registerBuilder("Bench", [](Scene&) {});
    SceneManager::loadSceneNow("Bench");
    Scene& scene = SceneManager::activeScene();
    world = &PhysicsWorld::of(scene);

    std::vector<Vec3i> walls, free;
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y) (isWall(x, y) ? walls : free).push_back({x, y, 0});
    scene.createObject("Walls").addComponent<TileCollider>().setCells(walls);

    // Spread the movers over the free cells; each runs along its corridor.
    for (int i = 0; i < kBodies; ++i) {
      Vec3i cell = free[(static_cast<std::size_t>(i) * free.size()) / kBodies];
      auto& o = scene.createObject("Mover");
      o.transform().setPosition({cell.x + 0.5f, cell.y + 0.5f});
      auto& rb = o.addComponent<Body>();
      colliders.push_back(&o.addComponent<BoxCollider>(Vec2{0.8f, 0.8f}));
      Vec2 dir = (cell.y % 2 == 1) ? Vec2{i % 2 ? kSpeed : -kSpeed, 0} : Vec2{0, i % 2 ? kSpeed : -kSpeed};
      rb.setVelocity(dir);
      bodies.push_back(&rb);
      heading.push_back(dir);
    }
    for (int i = 0; i < kPickups; ++i) {
      Vec3i cell = free[(static_cast<std::size_t>(i) * 7919u) % free.size()];
      auto& o = scene.createObject("Pickup");
      o.transform().setPosition({cell.x + 0.5f, cell.y + 0.5f});
      o.addComponent<BoxCollider>(Vec2{0.6f, 0.6f}).isTrigger = true;
    }
  }
  ~Stage() { SceneManager::reset(); }

  // Movers that were stopped turn round, as walkers do at a wall.
  void steer() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i]->velocity().sqrLength() < 0.25f * kSpeed * kSpeed) heading[i] = -heading[i];
      bodies[i]->setVelocity(heading[i]);
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    stage.steer();
    stage.world->fixedStep(0.02f);
  }
  state.counters["bodies"] = static_cast<double>(stage.world->bodyCount());
  state.counters["triggerPairs"] = static_cast<double>(stage.world->triggerPairCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// What the movers ask between steps: a short box cast ahead of each and an
// overlap test of its collider, as wall and corner checks do.
void BM_MoverQueries(benchmark::State& state) {
  Stage stage;
  for (int i = 0; i < 50; ++i) {
    stage.steer();
    stage.world->fixedStep(0.02f);
  }
  std::vector<Collider*> results(5);
  ContactFilter solid{false, false, 0};
  for (auto _ : state) {
    int hits = 0;
    for (std::size_t i = 0; i < stage.bodies.size(); ++i) {
      Vec2 p = stage.bodies[i]->position();
      auto hit =
          stage.world->boxCast(p + stage.heading[i].normalized(), {0.5f, 0.5f}, 0, stage.heading[i], 0.1f);
      hits += hit ? 1 : 0;
      hits += stage.world->overlapCollider(*stage.colliders[i], solid, results);
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * kBodies * 2);
}
BENCHMARK(BM_MoverQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
