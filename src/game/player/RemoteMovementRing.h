// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The queue through which a mirror on the other device walks what its original reported:
// the peer's hero (Player) and, on a client, every creature the host runs (BaseEnemy).
// Reports go into a ring of `remoteTabLength` slots; the mirror walks to them in order, a
// little faster for every report still waiting, so a mirror that fell behind catches up.
// When more reports wait than the ring holds, the backlog is dropped: the mirror stands
// until the next report and walks first to the one stored at the drop.
//
// The owner holds it as a base so that the queue's fields keep their names on the owner.
// Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/streams/MovementInfo.h"

namespace game {

struct RemoteMovementRing {
  RemoteMovementRing(std::int32_t tabLength, float multiplier)
      : remoteTabLength(tabLength), speedingMultiplier(multiplier) {}

  /// The ring of reports; its owner sizes it to `remoteTabLength` when it starts.
  std::vector<MovementInfo> remoteData;
  std::int32_t remoteTabLength;
  /// Slot for the next report.
  std::int32_t remoteIndex = 0;
  /// Slot of the report being walked to.
  std::int32_t actualIndex = 0;
  /// Reports waiting, the current one included.
  std::int32_t countPositionToMove = 0;
  /// Extra speed factor per waiting report.
  float speedingMultiplier;
  /// The speed factor of the last step.
  float speedUp = 1.0f;

  /// Where one frame's walk leads and the heading to show on the way.
  struct Step {
    engine::Vec2 position;
    std::int32_t direction = 0;
  };

  /// Stores `info` in the next slot (nothing while the ring has no slots).
  void queueRemoteReport(const MovementInfo& info);
  /// One frame's walk from `from` straight towards the report being walked to, at most
  /// `speed` x `speedUp` x the frame time; a report reached exactly is done with. Nothing
  /// while no report waits.
  std::optional<Step> stepTowardsRemoteReport(engine::Vec2 from, float speed);
  /// Forgets every waiting report.
  void clearRemoteData();
};

}  // namespace game
