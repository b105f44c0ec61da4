// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics panel of the scene "Survival", on the object tagged "Statistic": lives, a
// clock that counts up from the start of play, the score, the best score and the player's
// place in the fixed ranking (SurvivalRanking). A new best score or a better place is
// stored in the record "survival/player1" at once (best score in `bestPoints`, best place
// in `points`). Every time the score reaches the next threshold (100, 200, 400, ...) it
// asks the arena for a brick; while the arena finds no free cell the threshold stays and
// the brick is asked for again on the next frame.
//
// Who calls what: killed enemies and taken power-ups raise the score through setScore (the
// game's score hooks); the arena builder sets `tileMap` when it builds. Instance() finds
// the panel of the running scene. `data` (of the campaign panel) holds the survival record
// as last read; it is read afresh before every store.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/rx/Subscription.h"
#include "game/modes/CampaignStatistic.h"
#include "game/persistence/PlayerData.h"

namespace game {

class SurvivalTileMap;

class SurvivalStatistic : public engine::ComponentOf<SurvivalStatistic, CampaignStatistic> {
 public:
  /// The first score threshold.
  static constexpr std::int32_t kFirstBrickPoints = 100;

  engine::ObjectRef place;
  engine::ComponentRef<engine::Label> place_txt;
  /// The active arena's builder, which makes the bricks.
  engine::ComponentRef<SurvivalTileMap> tileMap;
  /// The best place so far (1 is best).
  std::int32_t bestPlace = 0;
  /// The score at which the next brick is asked for.
  std::int32_t pointsToCreateBrick = kFirstBrickPoints;
  bool gameIsSTART = false;

  /// The panel of the running scene, on the object tagged "Statistic"; none without one.
  static SurvivalStatistic* Instance();

  /// Shows the running score; a score above the best shown becomes the best score and is
  /// stored; then the place (SetPlace).
  void setScore(std::int32_t score);
  /// Shows the place of `score`; a place better than the best one is stored.
  void SetPlace(std::int32_t score);
  /// Reads the record: the best score label, the best place (95 when none) and "95" shown.
  void SetDataFromSave();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Sequence countUpClock();
};

}  // namespace game
