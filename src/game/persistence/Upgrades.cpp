// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/Upgrades.h"

#include <algorithm>
#include <string>

#include "game/persistence/LayerNames.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"

namespace game {

// Turns permanent upgrades into changes of a player record: bomb control is a flag of its own,
// while the two passes share the record's single layer number. The layer helpers are the base; has
// and add choose among them by kind, and raise and grant apply add to whole records. Adding an
// upgrade twice gives the same result as adding it once, so a record that already carries it can
// go through again.
bool Upgrades::hasBombPass(std::int32_t layer) {
  return layer == layerIndex("BombPass") || layer == layerIndex("BombAndBlockPass");
}

bool Upgrades::hasBlockPass(std::int32_t layer) {
  return layer == layerIndex("BlockPass") || layer == layerIndex("BombAndBlockPass");
}

// BlockPass becomes BombAndBlockPass, so the pass already held is kept; any layer not tested here
// becomes plain BombPass.
std::int32_t Upgrades::withBombPass(std::int32_t layer) {
  if (layer == layerIndex("BombAndBlockPass")) return layer;
  if (layer == layerIndex("BlockPass")) return layerIndex("BombAndBlockPass");
  return layerIndex("BombPass");
}

std::int32_t Upgrades::withBlockPass(std::int32_t layer) {
  if (layer == layerIndex("BombAndBlockPass")) return layer;
  if (layer == layerIndex("BombPass")) return layerIndex("BombAndBlockPass");
  return layerIndex("BlockPass");
}

bool Upgrades::has(const PlayerData& record, Kind kind) {
  switch (kind) {
    case Kind::BombControl:
      return record.isBombControl;
    case Kind::BombPass:
      return hasBombPass(record.layer);
    case Kind::BlockPass:
      return hasBlockPass(record.layer);
  }
  // Reached only with a value outside the enumerators, which counts as not owned.
  return false;
}

void Upgrades::add(PlayerData& record, Kind kind) {
  switch (kind) {
    case Kind::BombControl:
      record.isBombControl = true;
      break;
    case Kind::BombPass:
      record.layer = withBombPass(record.layer);
      break;
    case Kind::BlockPass:
      record.layer = withBlockPass(record.layer);
      break;
  }
}

// A false flag takes nothing away from the record. With both passes bought, the second add finds
// the layer left by the first and ends on BombAndBlockPass.
void Upgrades::raise(PlayerData& record, const ShopSave& shop) {
  if (shop.boughtBombControl) add(record, Kind::BombControl);
  if (shop.boughtBombPass) add(record, Kind::BombPass);
  if (shop.boughtBlockPass) add(record, Kind::BlockPass);
}

bool Upgrades::isUpgradedKey(std::string_view key) {
  return std::find(SaveKeys::UPGRADED.begin(), SaveKeys::UPGRADED.end(), key) != SaveKeys::UPGRADED.end();
}

void Upgrades::grant(Kind kind) {
  // The shop record first: the player records read below are raised by it already.
  ShopSave shop = Save::getShopSave();
  switch (kind) {
    case Kind::BombControl:
      shop.boughtBombControl = true;
      break;
    case Kind::BombPass:
      shop.boughtBombPass = true;
      break;
    case Kind::BlockPass:
      shop.boughtBlockPass = true;
      break;
  }
  Save::setShopSave(shop);
  for (std::string_view key : SaveKeys::UPGRADED) {
    const std::string name(key);
    PlayerData record = Save::getSave(name);
    add(record, kind);
    Save::setSave(name, record);
  }
}

}  // namespace game
