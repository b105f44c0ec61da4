// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/GameStateStream.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "engine/rx/ValueStream.h"

namespace game {

namespace {

std::unique_ptr<engine::rx::ValueStream<GameState>>& subject() {
  static auto stream = std::make_unique<engine::rx::ValueStream<GameState>>(GameState::INTRO);
  return stream;
}

struct LevelEnd : engine::SceneService {
  explicit LevelEnd(engine::Scene&) {}
  PlayerState playerState = PlayerState::LIFE;
};

LevelEnd& levelEnd() { return engine::SceneManager::activeScene().service<LevelEnd>(); }

}  // namespace

PlayerState GameStateStream::playerState() { return levelEnd().playerState; }

void GameStateStream::setPlayerState(PlayerState state) { levelEnd().playerState = state; }

engine::rx::Observable<GameState> GameStateStream::getStream() { return subject()->asObservable(); }

void GameStateStream::setState(GameState state) { subject()->publish(state); }

GameState GameStateStream::currentState() { return subject()->value(); }

void GameStateStream::resetForTests() {
  subject() = std::make_unique<engine::rx::ValueStream<GameState>>(GameState::INTRO);
}

}  // namespace game
