// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/PlayerSaves.h"

namespace game {

namespace {

PlayerData& firsPlayer() {
  static PlayerData data;
  return data;
}

PlayerData& secondPlayer() {
  static PlayerData data;
  return data;
}

}  // namespace

PlayerData& PlayerSaves::GetFirstPlayer() { return firsPlayer(); }

PlayerData& PlayerSaves::GetSecondPlayer() { return secondPlayer(); }

bool PlayerSaves::carriesPowerUps(const PlayerData& record) {
  return record.numberOfBombs != 0 || record.speed != 0.0f || record.explosionRange != 0;
}

void PlayerSaves::resetForTests() {
  firsPlayer() = PlayerData{};
  secondPlayer() = PlayerData{};
}

}  // namespace game
