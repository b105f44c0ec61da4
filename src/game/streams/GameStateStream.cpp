// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/GameStateStream.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "game/streams/HolderStreams.h"

namespace game {

namespace {

// Keeps two pieces of level state with different lifetimes. The game state sits in a value stream
// made once for the process, while the heroes' outcome is a plain value in a service of the active
// scene, so setting it notifies no subscriber.
struct LevelEnd : engine::SceneService {
  explicit LevelEnd(engine::Scene&) {}
  PlayerState playerState = PlayerState::LIFE;
};

LevelEnd& levelEnd() { return engine::SceneManager::activeScene().service<LevelEnd>(); }

}  // namespace

// Returns the owning pointer by reference, so the befriended test support can replace the object.
std::unique_ptr<GameStateStream::Streams>& GameStateStream::streams() {
  static auto instance = std::make_unique<Streams>();
  return instance;
}

PlayerState GameStateStream::playerState() { return levelEnd().playerState; }

void GameStateStream::setPlayerState(PlayerState state) { levelEnd().playerState = state; }

engine::rx::Observable<GameState> GameStateStream::getStream() { return streams()->state.asObservable(); }

void GameStateStream::setState(GameState state) { streams()->state.publish(state); }

GameState GameStateStream::currentState() { return streams()->state.value(); }

}  // namespace game
