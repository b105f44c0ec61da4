// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/FrameLoop.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Runs one frame as a fixed sequence of phases over state that every call shares through ls().
// runFrame sets the clock, holds the scene locked while runPhases works, and applies a pending
// scene load once the lock is gone. runPhases turns variable frame time into whole fixed steps and
// carries the remainder to the next frame in accumulator. phase() announces each stage just before
// it runs.
struct LoopState {
  double accumulator = 0.0;
  long fixedSteps = 0;
  std::function<void(Scene&)> render;
  std::function<void(const char*)> observer;
};
LoopState& ls() {
  static LoopState s;
  return s;
}
void phase(const char* name) {
  if (ls().observer) ls().observer(name);
}
}  // namespace

void FrameLoop::runFrame(float unscaledDt) {
  Time::beginFrame(unscaledDt);
  Scene* scene = &SceneManager::activeScene();
  {
    // Until the end-of-frame phase is over nothing may replace the scene (Scene::Lock).
    Scene::Lock lock(*scene);
    runPhases(*scene);
  }
  SceneManager::applyPendingLoad();
}

void FrameLoop::runPhases(Scene& sceneRef) {
  auto& s = ls();
  Scene* scene = &sceneRef;

  s.accumulator += static_cast<double>(Time::deltaTime());
  constexpr double step = Time::kFixedDeltaTime;
  int steps = 0;
  // The small tolerance keeps 60 frames of 1/60 s at exactly 50 steps despite rounding.
  while (s.accumulator + 1e-7 >= step) {
    // Tested only when another step is due: ten steps that use up the time keep their remainder,
    // while an eleventh due step clears the whole backlog.
    if (steps == kMaxFixedStepsPerFrame) {
      s.accumulator = 0.0;
      break;
    }
    s.accumulator -= step;
    ++steps;
    ++s.fixedSteps;
    Time::beginFixedStep();
    phase("fixedUpdate");
    scene->runFixedUpdate();
    phase("physics");
    scene->runServices(Time::kFixedDeltaTime);
    Time::endFixedStep();
  }
  // The tolerance can let a step start up to 1e-7 s early, which leaves the accumulator just below
  // zero.
  if (s.accumulator < 0.0) s.accumulator = 0.0;

  phase("update");
  scene->runUpdate();
  phase("sequences");
  scene->runSequences();
  phase("lateUpdate");
  scene->runLateUpdate();
  phase("mainThreadQueue");
  MainThreadQueue::drain();
  phase("render");
  if (s.render) s.render(*scene);
  phase("endOfFrame");
  scene->runEndOfFrame();
}

void FrameLoop::setRenderer(std::function<void(Scene&)> render) { ls().render = std::move(render); }

void FrameLoop::setFocus(bool focused) { SceneManager::activeScene().broadcastFocus(focused); }

long FrameLoop::fixedStepCount() { return ls().fixedSteps; }

void FrameLoop::setPhaseObserver(std::function<void(const char*)> observer) {
  ls().observer = std::move(observer);
}

void FrameLoop::reset() {
  // Replaces the renderer and the observer too, so both must be set again afterwards.
  ls() = LoopState{};
  Time::reset();
}

}  // namespace engine
