// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arena closing in, so that every match ends: when a match is still running as the
// battle clock reaches 0:00 (three minutes of play; a pause stops this count too), walls
// fall on the free cells ring by ring from the outside in. Each ring closes from its four
// corners at once, every corner's front taking the next cell clockwise every half second,
// so a ring of the 21 x 13 arenas takes about seven seconds. A falling wall crushes whoever
// stands in its cell (nobody's blast: the judge counts it as no one's) and takes away the
// block, bomb or power-up lying there.
//
// Lives on the arena's walls tile map beside BattleTileMap; the bots see the cells about
// to close through BattleSight and keep out of them. Each device closes its own copy of the
// arena on its own clock; the host alone decides the bots' deaths, each device its own hero's.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Tile;
class Tilemap;
}  // namespace engine

namespace game {

class SuddenDeath : public engine::ComponentOf<SuddenDeath> {
 public:
  /// Seconds of play before the walls start to fall: the battle clock's three minutes.
  static constexpr float kStartSeconds = 180.0f;
  /// Seconds between two cells of one front.
  static constexpr float kStepSeconds = 0.5f;

  /// A cell about to close, and in how many seconds.
  struct Closing {
    engine::Vec3i cell;
    float in = 0.0f;
  };

  /// Seconds of play counted so far.
  float played() const { return *played_; }
  /// The cells closing within `horizon` seconds from now, soonest first.
  void upcoming(float horizon, std::vector<Closing>& out) const;
  /// Whether walls are falling.
  bool closing() const { return *played_ >= kStartSeconds; }

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  /// The arena's free cells in closing order, a group of up to four per half second.
  void planOrder(engine::Tilemap& walls);
  void close(engine::Vec3i cell);

  engine::Runtime<float> played_;
  engine::Runtime<bool> counting_;
  engine::Runtime<std::vector<std::vector<engine::Vec3i>>> steps_;
  engine::Runtime<std::size_t> done_;
  engine::Runtime<bool> planned_;
  engine::Runtime<std::shared_ptr<engine::Tile>> wall_;
  engine::Runtime<engine::rx::Subscription> state_;
};

}  // namespace game
