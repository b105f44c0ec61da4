// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builders of the main menu's panels for two-device play: the save slots, the TCP/IP
// host panel and the TCP/IP join panel. Each is made inactive under `canvas` (a
// screen-space canvas object); `menu` is the main menu object, `controls` the on-screen
// controls shown again when a panel closes.
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

engine::GameObject& buildSavePanel(engine::Scene& scene, engine::GameObject& canvas, engine::ObjectRef menu,
                                   engine::ObjectRef controls);
engine::GameObject& buildTcpHostPanel(engine::Scene& scene, engine::GameObject& canvas,
                                      engine::ObjectRef menu);
engine::GameObject& buildTcpJoinPanel(engine::Scene& scene, engine::GameObject& canvas,
                                      engine::ObjectRef menu);

}  // namespace game
