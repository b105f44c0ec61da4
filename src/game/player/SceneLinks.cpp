// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/SceneLinks.h"

#include "engine/core/Assert.h"
#include "engine/core/MainThreadQueue.h"

namespace game {

namespace {

// Starts with the neutral links, so installed() has an object to return even before install()
// runs.
std::unique_ptr<SceneLinks>& slot() {
  static std::unique_ptr<SceneLinks> links = std::make_unique<SceneLinks>();
  return links;
}

}  // namespace

SceneLinks& SceneLinks::installed() {
  ENGINE_ASSERT(engine::MainThreadQueue::isMainThread(), "the scene links are used on the main thread only");
  return *slot();
}

// The previous links are destroyed here, so a reference from installed() must not be kept across
// this call.
void SceneLinks::install(std::unique_ptr<SceneLinks> links) {
  ENGINE_ASSERT(engine::MainThreadQueue::isMainThread(),
                "the scene links are installed on the main thread only");
  slot() = links ? std::move(links) : std::make_unique<SceneLinks>();
}

}  // namespace game
