// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/ThrottledSource.h"

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace game {

int ThrottledSource::readByte() {
  // Checked every few dozen bytes: the smallest frames are two bytes long.
  if (++sinceCheck_ >= 32) {
    sinceCheck_ = 0;
    while (engine::MainThreadQueue::pending() > kMaxBacklog) {
      if (stopped_()) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return inner_.readByte();
}

}  // namespace game
