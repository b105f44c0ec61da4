// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The network settings as a run without flags or environment starts with them: port 8000
// and the automatic listening address. Tests that point the game at a port of their own put
// these back when they end.
#include "game/multiplayer/NetworkSettings.h"

namespace test_support {

inline void restoreNetworkDefaults() {
  game::NetworkSettings::setPort(game::NetworkSettings::kDefaultPort);
  game::NetworkSettings::setListenAddress({});
}

}  // namespace test_support
