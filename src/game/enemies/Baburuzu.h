// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bubble-blowing boss of stage 2. It wanders the grid by its turn weights and keeps
// `spawnEnemies` bubbles around it: whenever fewer of its bubbles are alive, it drops a new
// one on its cell. A bubble is an object of this same class (`bodyType` Other): it hatches,
// wanders, and dies in one blast. The boss itself goes BLUE, YELLOW, PURPLE, taking `life`
// hits in each colour, and dies at the end of the third.
//
// Who calls what:
//  - The level builder creates the boss from "Boss/Baburuzu"; the boss creates its bubbles
//    from `bubble` ("Baburuzu - Bubble") and, on a host, announces each with ENEMY_SPAWN;
//    the client's builder creates the announced bubble from "Enemies Prefabs".
//  - The end-of-animation hook clears a bubble's "isCreate" when its hatching has played
//    (its name contains "Bubble") and removes dead ones.
//  - Every hit on the boss and every bubble's death goes to the client as ENEMY_DEATH.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/BaseBoss.h"
#include "game/enemies/BossColor.h"

namespace game {

class Baburuzu : public engine::ComponentOf<Baburuzu, BaseBoss> {
 public:
  Baburuzu() { life = 2; }

  /// Value `life` is refilled to at each colour stage (= `life` at start).
  int maxLife = 2;
  /// Bubble slots of the boss.
  int spawnEnemies = 3;
  /// The boss's bubbles, one slot each (empty once a bubble is gone).
  std::vector<engine::ObjectRef> bubbles;
  /// The bubble template.
  engine::ObjectRef bubble;
  /// Scratch flag of the bubble check.
  bool canSpawnEnemy = true;
  int numberOfDirections = 0;

  bool isBubble() const { return bodyType == BodyType::Other; }
  /// A bubble still hatching ("isCreate").
  bool isHatching() const;

  void ChangeDirection() override;
  /// The bubble check of every frame: a new bubble when a slot is free and no live bubble
  /// shares the boss's cell.
  void SpawnEnemies();
  /// A new bubble in the first free slot, on the boss's cell.
  void CreateBubbles();
  /// Boss: a hit (flash, one life less, the next colour or death). Bubble: death.
  void DestroyGameObject() override;
  /// Its colours still to come, `maxLife` hits each, and the hits of this one.
  int hitsLeft() const override;
  bool canBeHit() const override { return isBubble() || !isAnimOfDamagePlayed; }
  const char* kindName() const override { return "Baburuzu"; }
  bool isMinion() const override { return bodyType != BodyType::Head; }

  void update() override;

 protected:
  void bossStart() override;
  void hostFrame() override;
};

}  // namespace game
