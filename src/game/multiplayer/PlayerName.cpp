// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/PlayerName.h"

#include <unistd.h>

#include <cstdlib>

#include "game/multiplayer/battle/BattleWire.h"

namespace game {

// Picks the name from the first source that has one, the setting, then the host name, then an
// empty string, and passes it through battlewire::travellingName().
std::string ownPlayerName() {
  if (const char* set = std::getenv("DETONAUT_PLAYER_NAME"); set && *set)
    return battlewire::travellingName(set);
  // Zero-filled, with the last byte held back from gethostname(), so the text is terminated even
  // if a long name is cut.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return battlewire::travellingName(host);
  return battlewire::travellingName("");
}

}  // namespace game
