// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Time.h"

#include <atomic>

namespace engine {

namespace {
// Keeps one process-wide set of clocks that moves only in beginFrame(), so every reader within a
// frame sees the same time. A fixed step moves no clock; it only switches what deltaTime()
// reports. The flag here is atomic because any thread may use it.
std::atomic<bool> gKeepsRealTime{false};
}

bool Time::keepsRealTime() { return gKeepsRealTime.load(); }
void Time::setKeepsRealTime(bool keep) { gKeepsRealTime = keep; }

namespace {
struct Clock {
  float dt = 0.0f;
  float unscaledDt = 0.0f;
  double time = 0.0;
  double real = 0.0;
  std::int64_t frames = 0;
  float scale = 1.0f;
  bool fixed = false;
};
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace

float Time::deltaTime() { return clock().fixed ? kFixedDeltaTime * clock().scale : clock().dt; }
float Time::unscaledDeltaTime() { return clock().unscaledDt; }
double Time::time() { return clock().time; }
double Time::realTimeSinceStart() { return clock().real; }
std::int64_t Time::frameCount() { return clock().frames; }
float Time::timeScale() { return clock().scale; }
void Time::setTimeScale(float scale) { clock().scale = scale < 0.0f ? 0.0f : scale; }
bool Time::inFixedStep() { return clock().fixed; }

void Time::beginFrame(float unscaledDt) {
  auto& c = clock();
  c.unscaledDt = unscaledDt;
  // At scale 0.5, a 0.02 s frame adds 0.01 to game time and 0.02 to real time; at scale 0 only
  // real time advances.
  c.dt = unscaledDt * c.scale;
  c.time += static_cast<double>(c.dt);
  c.real += static_cast<double>(unscaledDt);
  c.frames += 1;
}

void Time::beginFixedStep() { clock().fixed = true; }

void Time::endFixedStep() { clock().fixed = false; }

void Time::reset() {
  gKeepsRealTime = false;
  clock() = Clock{};
}

}  // namespace engine
