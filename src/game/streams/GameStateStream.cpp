// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/GameStateStream.h"

#include <memory>

#include "engine/rx/ValueStream.h"

namespace game {

namespace {

std::unique_ptr<engine::rx::ValueStream<GameState>>& subject() {
  static auto stream = std::make_unique<engine::rx::ValueStream<GameState>>(GameState::INTRO);
  return stream;
}

}  // namespace

engine::rx::Observable<GameState> GameStateStream::getStream() { return subject()->asObservable(); }

void GameStateStream::setState(GameState state) { subject()->publish(state); }

GameState GameStateStream::currentState() { return subject()->value(); }

void GameStateStream::resetForTests() {
  subject() = std::make_unique<engine::rx::ValueStream<GameState>>(GameState::INTRO);
  playerState = PlayerState::LIFE;
}

}  // namespace game
