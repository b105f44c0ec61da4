// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's stored record: which key it reads, the values it starts from, what the pause
// keeps, and the power-up values handed to PlayerSaves.
#include "engine/core/Scene.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/PlayerSaves.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/player/Player.h"
#include "game/player/SceneLinks.h"

namespace game {

namespace {

bool isHeroLayer(int index) {
  const auto name = layerName(index);
  return name == "Player" || name == "BombPass" || name == "BlockPass" || name == "BombAndBlockPass";
}

bool walksThroughBombs(int index) {
  const auto name = layerName(index);
  return name == "BombPass" || name == "BombAndBlockPass";
}

bool walksThroughBlocks(int index) {
  const auto name = layerName(index);
  return name == "BlockPass" || name == "BombAndBlockPass";
}

int heroLayer(bool throughBombs, bool throughBlocks) {
  if (throughBombs && throughBlocks) return layerIndex("BombAndBlockPass");
  if (throughBombs) return layerIndex("BombPass");
  if (throughBlocks) return layerIndex("BlockPass");
  return layerIndex("Player");
}

}  // namespace

std::string Player::savePrefix() const {
  // Every match of a battle starts each hero from the fresh battle record, on every device.
  if (BattleSession::active()) return Session::get().saveSlot;
  if (Session::mode() == GameModeState::CLIENT_MULTIPLAYER) return std::string(SaveKeys::TEMP);
  return Session::get().saveSlot;
}

void Player::loadTheSave(bool isSaveReloading) {
  save_str = SaveKeys::playerKey(savePrefix(), playerNumber);
  data = Save::getSave(save_str);
  const std::string sceneName = scene() ? scene()->name() : std::string();

  PlayerData values = data;
  if (sceneName == "Survival") {
    // Survival always starts from scratch; the stored record keeps its best score and place.
    values = Save::campaignDefaults();
  } else if (!isSaveReloading) {
    links::setCampaignScore(statisticController_g.alive(), data.points);
  }

  isBombControl = values.isBombControl;
  numberOfBombs = values.numberOfBombs;
  if (!isSaveReloading) links::setRunningScore(values.points, values.bestPoints);
  speed = values.speed;
  explosionRange = values.explosionRange;
  life = values.life;

  // A stored layer is outside input: anything but a hero layer walks as a plain hero.
  layer = isHeroLayer(values.layer) ? values.layer : layerIndex("Player");
  gameObject().layer = layer;
  contactFilter.useTriggers = false;
  contactFilter.setLayerMask(collisionsOf(layer));
}

void Player::continueAfterPause() {
  // Reloading the whole record here would drop the power-ups of this level, which the
  // record only learns at the portal, while the bomb slots stayed as they were.
  const PlayerData stored = Save::getSave(save_str);
  if (stored.life > data.life) life += stored.life - data.life;
  if (stored.isBombControl && !data.isBombControl) isBombControl = true;
  const bool boughtBombPass = walksThroughBombs(stored.layer) && !walksThroughBombs(data.layer);
  const bool boughtBlockPass = walksThroughBlocks(stored.layer) && !walksThroughBlocks(data.layer);
  if (boughtBombPass || boughtBlockPass) {
    layer =
        heroLayer(walksThroughBombs(layer) || boughtBombPass, walksThroughBlocks(layer) || boughtBlockPass);
    gameObject().layer = layer;
    contactFilter.setLayerMask(collisionsOf(layer));
    if (isOnTheBomb) SetLayerToNotCollideWithBomb();
  }
  data = stored;
}

void Player::SaveTempData() {
  SetTempSave(playerNumber == 1 ? PlayerSaves::GetFirstPlayer() : PlayerSaves::GetSecondPlayer());
}

void Player::SetTempSave(PlayerData& tempSave) const {
  tempSave.numberOfBombs = numberOfBombs;
  tempSave.explosionRange = explosionRange;
  tempSave.speed = speed;
}

}  // namespace game
