// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the client of a two-device game joins the segments of a segmented boss to their
// head: the host announces the head and then each segment at the head's position, and the
// client's level builder links every announced segment to the head standing there.
// Implemented by the segmented boss component (head and segments alike).
namespace engine {
class GameObject;
}

namespace game {

class BossSegmentLink {
 public:
  virtual ~BossSegmentLink() = default;
  /// On a head: `part` is its next body part (appended after those it already has).
  virtual void appendBodyPart(engine::GameObject& part) = 0;
  /// On a segment: the head it belongs to.
  virtual void setHead(engine::GameObject& head) = 0;
};

}  // namespace game
