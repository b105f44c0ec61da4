// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/HeroPowerUps.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/Save.h"
#include "game/player/Player.h"
#include "game/ui/SidePopUp.h"

namespace game {

namespace {

// Skates stop making a hero faster here (a record may hold more; see RecordLimits.h).
constexpr float kMaxSpeed = 6.0f;

}  // namespace

// Runs in two passes over the kind: the first only reads the hero to see whether the effect would
// be wasted, the second changes it. Refusal and the decide-only answer both return between the
// two, so neither touches the hero. After a change the main player gets a pop-up, and SaveTempData
// runs last so that it sees the new values. Pass-through effects go through setHeroLayer, which
// keeps object, hero and contact filter on one layer.
bool applyPowerUp(Player& hero, PowerUpKind kind, bool onlyDecide) {
  const int blockPass = layerIndex("BlockPass");
  const int bombPass = layerIndex("BombPass");
  const int both = layerIndex("BombAndBlockPass");

  bool alreadyHas = false;
  switch (kind) {
    case PowerUpKind::Speed:
      // The limit is tested before the step is added: from 3 the hero goes to 4, 5 and 6 and is
      // then refused, while 5.5 would still pass and end at 6.5.
      alreadyHas = hero.speed >= kMaxSpeed;
      break;
    case PowerUpKind::BlockPass:
      alreadyHas = hero.layer == blockPass || hero.layer == both;
      break;
    case PowerUpKind::BombPass:
      alreadyHas = hero.layer == bombPass || hero.layer == both;
      break;
    case PowerUpKind::BombControl:
      alreadyHas = hero.isBombControl;
      break;
    case PowerUpKind::ExplosionPass:
      alreadyHas = hero.isExplosionPass;
      break;
    // These three stack without a limit, so they are never refused here.
    case PowerUpKind::Fire:
    case PowerUpKind::Life:
    case PowerUpKind::Bomb:
      break;
  }
  if (alreadyHas) return false;
  // The host grants the client's own hero its values; here the pick-up only counts.
  if (onlyDecide) return true;

  switch (kind) {
    case PowerUpKind::Speed:
      hero.speed += 1.0f;
      break;
    case PowerUpKind::Fire:
      hero.explosionRange += 1;
      break;
    case PowerUpKind::Life: {
      hero.life += 1;
      hero.data.life = hero.life;
      // Only the lives change in the stored record; everything else stays as stored.
      PlayerData stored = Save::getSave(hero.save_str);
      stored.life = hero.life;
      if (Save::setSave(hero.save_str, stored))
        engine::Trace::event("record_stored", {{"key", hero.save_str}});
      if (hero.isTheMainPlayer) hero.setLife(hero.life);
      break;
    }
    case PowerUpKind::BlockPass:
      // A hero that already passes bombs moves to the combined layer, since plain blockPass would
      // take that ability away.
      setHeroLayer(hero.gameObject(), hero.layer == bombPass ? both : blockPass);
      break;
    case PowerUpKind::Bomb:
      hero.numberOfBombs += 1;
      // The new empty slot keeps the slot list in step with the raised bomb count.
      hero.myBombs.emplace_back();
      break;
    case PowerUpKind::BombPass:
      setHeroLayer(hero.gameObject(), hero.layer == blockPass ? both : bombPass);
      break;
    case PowerUpKind::BombControl:
      hero.isBombControl = true;
      break;
    case PowerUpKind::ExplosionPass:
      hero.isExplosionPass = true;
      break;
  }
  if (hero.isTheMainPlayer) SidePopUp::show(std::string(powerUpName(kind)), 1000);
  hero.SaveTempData();
  return true;
}

void setHeroLayer(engine::GameObject& hero, std::int32_t layer) {
  hero.layer = layer;
  if (auto* player = hero.getComponent<Player>()) {
    player->layer = layer;
    player->contactFilter.setLayerMask(engine::CollisionMatrix::collisionMask(layer));
  }
}

}  // namespace game
