// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's bombs: planting on a free slot and cell, walking off a fresh bomb, and firing
// the remote-controlled ones.
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tilemap/Tilemap.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/LayerNames.h"
#include "game/player/Bomb.h"
#include "game/player/BombSlots.h"
#include "game/player/Player.h"
#include "game/streams/DetonautDTO.h"

namespace game {

// Gives the hero back its normal collisions once it has left the bomb planted last. It relies on
// the pair set by PlantTheBomb: isOnTheBomb says there is something to leave, and firstBomb says
// where.
void Player::bombRelease() {
  if (!isOnTheBomb) return;
  // Measured from the body's centre, as a plain distance per axis: comparing absolute
  // coordinates instead would hold the bombs back for a hero crossing x = 0 or y = 0, the
  // middle of every maze.
  const engine::Vec2 p = bodyPosition();
  // Leaving along one axis is enough. With the bomb at (3, 2), a hero at (4.1, 2) is released,
  // while one at exactly (4, 2) still counts as standing on it.
  if (std::abs(p.x - firstBomb.x) > 1.0f || std::abs(p.y - firstBomb.y) > 1.0f) {
    contactFilter.setLayerMask(collisionsOf(layer));
    isOnTheBomb = false;
  }
}

void Player::compactBombs() { compactBombSlots(myBombs); }

// Every check comes before instantiate, so a refused attempt creates no object and sends no
// message.
void Player::PlantTheBomb() {
  engine::GameObject* bombTemplate = bomb.get();
  if (!bombTemplate || !bombRespawnPos || !scene()) return;
  compactBombs();
  const engine::Vec2 target = cellCentre(bombRespawnPos->transform().position());
  const auto slot = slotForBombAt(myBombs, target);
  if (!slot) return;
  if (IsBlockOnPos(target)) return;

  engine::GameObject& created = scene()->instantiate(*bombTemplate, target);
  myBombs[*slot] = engine::ObjectRef(created);
  auto* planted = created.getComponent<Bomb>();
  if (planted) {
    planted->explosionRange = explosionRange;
    planted->walls = walls;
    planted->owner = playerNumber;
  }
  if (isTheMainPlayer && isTwoDeviceGame())
    sendToPeer(DetonautDTO(formatVector2(transform().position()), GameInfo::BOMB_POSITION));
  // The flag and firstBomb must change together: with an older position left in firstBomb, the
  // next bombRelease could end the pass while the hero still stands on the new bomb.
  SetLayerToNotCollideWithBomb();
  firstBomb = created.transform().position();
  if (isBombControl && planted) planted->isControlBomb = true;
  engine::Trace::event("bomb_planted", {{"x", target.x}, {"y", target.y}, {"player", playerNumber}});
}

// Looks for a wall tile first, then casts a box against the layers of onWhatCollisionPlantTheBomb.
// Half sizes are used: a 0.8 wide collider gives 0.4, the same as the fallback.
bool Player::IsBlockOnPos(engine::Vec2 pos) const {
  if (auto* w = walls.get(); w && w->hasTile(w->worldToCell(pos))) return true;
  if (!scene()) return false;
  const engine::Vec2 half = boxCollider ? boxCollider->worldSize() * 0.5f : engine::Vec2{0.4f, 0.4f};
  const engine::Vec2 velocity = rgb ? rgb->velocity() : engine::Vec2{};
  auto& world = engine::PhysicsWorld::of(*scene());
  return world.boxCast(pos, half, transform().rotation(), velocity, 0.1f, onWhatCollisionPlantTheBomb)
      .has_value();
}

// Only the contact filter changes; the layer member stays, which lets bombRelease rebuild the
// normal mask from it. A hero already on a bomb-passing layer keeps its mask.
void Player::SetLayerToNotCollideWithBomb() {
  isOnTheBomb = true;
  const auto current = layerName(layer);
  if (current == "Player")
    contactFilter.setLayerMask(collisionsOf(layerIndex("BombPass")));
  else if (current == "BlockPass")
    contactFilter.setLayerMask(collisionsOf(layerIndex("BombAndBlockPass")));
}

// Fires at most one bomb per call, the first remote-controlled one in slot order. Those already
// tagged "Explosion" are passed over, so a further call reaches the next bomb.
void Player::ControlExplode() {
  compactBombs();
  for (auto& slot : myBombs) {
    engine::GameObject* held = slot.alive();
    if (!held || held->tag == "Explosion") continue;
    auto* b = held->getComponent<Bomb>();
    if (!b || !b->isControlBomb) continue;
    b->BombExplosion();
    return;
  }
}

}  // namespace game
