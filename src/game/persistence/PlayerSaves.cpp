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

void PlayerSaves::resetForTests() {
  firsPlayer() = PlayerData{};
  secondPlayer() = PlayerData{};
}

}  // namespace game
