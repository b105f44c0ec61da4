// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothLobbyTexts.h"

namespace game::bluetooth_lobby {

// Cycles through four endings; the doubled remainder keeps negative steps in range, so -1 gives
// index 3.
std::string waitingText(const std::string& base, long step) {
  static constexpr const char* kDots[] = {".", "..", "...", ""};
  return base + kDots[((step % 4) + 4) % 4];
}

}  // namespace game::bluetooth_lobby
