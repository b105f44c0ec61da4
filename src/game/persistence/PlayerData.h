// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "game/persistence/DetonautSkins.h"

namespace game {

// One hero's progress and power-ups. Stored as JSON with one member per field, in the
// order below; also sent to the client as the PLAYER_DATA message.
struct PlayerData {
  // Campaign score carried between levels; in the survival record, the best ranking place.
  std::int32_t points = 0;
  std::int32_t bestPoints = 0;
  std::int32_t numberOfBombs = 0;
  float speed = 0.0f;
  std::int32_t explosionRange = 0;  // blast reach in cells
  std::int32_t life = 0;
  bool isBombControl = false;
  std::int32_t layer = 0;  // index of the hero's collision layer (see LayerNames.h)
  // Scene to continue from ("Stage 1-1", or "Battle"). Empty means absent: such a record
  // is replaced by the defaults when read.
  std::string playedLevel;
  std::string passedLevels;     // comma-separated marks for the level-select screen
  std::int32_t difficulty = 0;  // a Difficulty value
  // Only meaningful for a record that travels over the wire.
  std::int32_t playerNumber = 0;
  DetonautSkins detonautSkin = DetonautSkins::DEFAULT;
  // Seconds of play in the campaign since it was last started from "Stage 1-1" (added when
  // a level ends). Added last: a record from before it reads 0.
  std::int32_t secondsPlayed = 0;

  PlayerData() = default;
  // The arguments follow the field order of the PLAYER_DATA message.
  PlayerData(std::int32_t playerNumber_, std::int32_t explosionRange_, float speed_,
             std::int32_t numberOfBombs_, std::int32_t life_, bool isBombControl_, std::int32_t layer_,
             std::int32_t bestPoints_, std::int32_t points_, DetonautSkins detonautSkin_)
      : points(points_),
        bestPoints(bestPoints_),
        numberOfBombs(numberOfBombs_),
        speed(speed_),
        explosionRange(explosionRange_),
        life(life_),
        isBombControl(isBombControl_),
        layer(layer_),
        playerNumber(playerNumber_),
        detonautSkin(detonautSkin_) {}

  bool operator==(const PlayerData&) const = default;
};

}  // namespace game
