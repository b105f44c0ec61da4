// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The segmented boss of stage 1: a head that chases the nearest hero along the grid and a
// trail of segments, each repeating the head's moves one cell later. A blast can strike
// any segment; each segment changes colour (BLUE, YELLOW, PURPLE) as it takes hits, and
// the last hit on a segment in its third colour kills the whole boss.
//
// Who calls what:
//  - The level builder creates the head from the "Arion - Head" template; the head creates
//    its segments from `tail` and `endTail` ("Arion - Tail", "Arion - EndTail") when it
//    starts, announcing them to the client with ENEMY_SPAWN.
//  - On the client the level builder links each announced segment to its head through
//    BossSegmentLink: appendBodyPart on the head, setHead on the segment.
//  - Every segment is counted as one enemy, reports its own movement on a host and replays
//    its own reports on a client.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BossColor.h"
#include "game/world/BossSegmentLink.h"

namespace game {

class Arion : public engine::ComponentOf<Arion, BaseBoss>, public BossSegmentLink {
 public:
  Arion() { life = 2; }

  /// The template name of the head, by which the client recognises heads.
  static constexpr const char* kHeadName = "Arion - Head";

  /// Value `life` is refilled to at each colour stage (= `life` at start).
  int maxLife = 2;
  /// Number of segments behind the head.
  int tailLength = 2;
  /// Segment templates: `tail` for all but the last segment, `endTail` for the last.
  engine::ObjectRef tail;
  engine::ObjectRef endTail;
  /// On a segment, the head it belongs to.
  engine::ObjectRef head;
  /// On the head, its segments in order: index 0 right behind the head.
  std::vector<engine::ObjectRef> listOfBodyParts;
  /// On the head, its last `tailLength` decided directions, oldest first.
  std::vector<int> listOfBodyPartsDirection;
  int numberOfDirections = 0;

  /// Creates the segments on the head's cell (head only).
  void CreateTail();
  /// The head's decision at a cell centre; then the segments take their moves.
  void ChangeDirection() override;
  void SetDirectionInBodyParts();
  void ChangeAnimInDirection();
  /// Replaces each clip with the one of this segment's body type under "Bosses/Arion/".
  void SwapAnimations();
  /// A hit on this segment: flash, one life less, the next colour or the whole boss's death.
  void DestroyGameObject() override;
  /// This segment's: its colours still to come, `maxLife` hits each, and the hits of this one.
  int hitsLeft() const override;
  /// The whole boss dies (called on the head).
  void SetDeath() override;
  const char* kindName() const override { return "Arion"; }

  /// Client: makes `part` the head's next body part (and this its head).
  void appendBodyPart(engine::GameObject& part) override;
  /// Client: the head this segment belongs to.
  void setHead(engine::GameObject& headObject) override { head = headObject; }

 protected:
  void bossStart() override;
  void hostFrame() override;
  void everyFrame() override;

 private:
  Arion* headComponent() const;
};

}  // namespace game
