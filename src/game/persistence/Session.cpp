// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/Session.h"

#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/MainThreadQueue.h"
#include "game/persistence/StoreMemory.h"

namespace game {

namespace {

// Beside the session, not in it: the one value other threads touch.
std::atomic<GameModeState>& modeOfPlay() {
  // Built at first use, which the language makes thread-safe, so a transport thread may ask for
  // the mode before a session exists.
  static std::atomic<GameModeState> mode{GameModeState::SINGLEPLAYER};
  return mode;
}

}  // namespace

Session::Session() : store_(std::make_unique<StoreMemory>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete StoreMemory to delete
// it.
Session::~Session() = default;
// The moved-from session is left without a StoreMemory, so its store() must not be called.
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

Session& Session::get() {
  static Session session;
  ENGINE_ASSERT(engine::MainThreadQueue::isMainThread(), "the session is used on the main thread only");
  return session;
}

GameModeState Session::mode() { return modeOfPlay().load(); }

void Session::setMode(GameModeState mode) { modeOfPlay().store(mode); }

}  // namespace game
