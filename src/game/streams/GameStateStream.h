// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "engine/rx/Observable.h"
#include "game/streams/GameState.h"
#include "game/streams/PlayerState.h"

namespace test_support {
class FreshStreams;
}

namespace game {

// The state of the running level, shared by every component of the scene. Lives for the
// whole process, so the state survives scene loads; how the level ends for the heroes
// belongs to the level's scene. Main thread only.
class GameStateStream {
 public:
  /// The state as a value stream: a new subscriber gets the current state at once
  /// (INTRO until the first level sets another).
  static engine::rx::Observable<GameState> getStream();
  /// Publishes `state`, also when it equals the current one (it is delivered again).
  static void setState(GameState state);
  /// The latest published state.
  static GameState currentState();

  /// How the running level is ending for the local heroes, read by its outro; held by the
  /// level's scene, so each level starts at LIFE.
  static PlayerState playerState();
  static void setPlayerState(PlayerState state);

 private:
  // What the holder keeps (HolderStreams.h), made at first use and kept for the process.
  // The tests' support starts it afresh (tests/support/FreshStreams.h); the game never does.
  friend class test_support::FreshStreams;
  struct Streams;
  static std::unique_ptr<Streams>& streams();
};

}  // namespace game
