// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builders of the main menu's Bluetooth lobby: the host's pop-up with its waiting panel,
// and the joining device's pop-up with its device list. Each is made inactive under
// `canvas` and shows the on-screen controls `controls` again when it closes.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

engine::GameObject& buildBluetoothHostPanel(engine::Scene& scene, engine::GameObject& canvas,
                                            engine::ObjectRef controls);
engine::GameObject& buildBluetoothJoinPanel(engine::Scene& scene, engine::GameObject& canvas,
                                            engine::ObjectRef controls);

}  // namespace game
