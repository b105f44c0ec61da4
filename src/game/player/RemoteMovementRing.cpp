// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/RemoteMovementRing.h"

#include "engine/core/Time.h"

namespace game {

void RemoteMovementRing::queueRemoteReport(const MovementInfo& info) {
  if (remoteData.empty()) return;
  remoteData[static_cast<std::size_t>(remoteIndex)] = info;
  ++countPositionToMove;
  if (countPositionToMove > remoteTabLength) {
    // Too far behind to catch up: stand until the next report, and walk to this one first.
    actualIndex = remoteIndex;
    // Only the count drops to zero; the report just stored stays in its slot and becomes the
    // target once the next one raises the count to 1.
    countPositionToMove = 0;
  }
  remoteIndex = (remoteIndex + 1) % remoteTabLength;
}

std::optional<RemoteMovementRing::Step> RemoteMovementRing::stepTowardsRemoteReport(engine::Vec2 from,
                                                                                    float speed) {
  if (countPositionToMove <= 0 || remoteData.empty()) return std::nullopt;
  const MovementInfo& target = remoteData[static_cast<std::size_t>(actualIndex)];
  // A single waiting report is walked at normal speed; with a multiplier of 0.5, three waiting
  // give 0.5 x 2 + 1 = 2.
  speedUp = speedingMultiplier * static_cast<float>(countPositionToMove - 1) + 1.0f;
  const float step = speed * speedUp * engine::Time::deltaTime();
  const Step next{engine::Vec2::moveTowards(from, target.position, step), target.direction};
  if (next.position == target.position) {
    actualIndex = (actualIndex + 1) % remoteTabLength;
    --countPositionToMove;
  }
  return next;
}

// Both indices must return to the same slot, so that the next report is written where the walk
// reads. Old slot contents may stay, since a zero count keeps them from being read.
void RemoteMovementRing::clearRemoteData() { remoteIndex = actualIndex = countPositionToMove = 0; }

}  // namespace game
