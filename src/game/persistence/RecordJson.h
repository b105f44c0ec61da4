// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON form of the stored records: one member per field, in the order the fields are
// declared, so records stay readable by every build that wrote them.
#include "engine/store/Json.h"
#include "game/persistence/OptionsSave.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/ShopSave.h"

namespace game {

DETONAUT_RECORD(PlayerData, points, bestPoints, numberOfBombs, speed, explosionRange, life, isBombControl,
                layer, playedLevel, passedLevels, difficulty, playerNumber, detonautSkin, secondsPlayed)

DETONAUT_RECORD(PlaceKeys, up, down, left, right, bomb, fire, pause)
DETONAUT_RECORD(PadButtons, up, down, left, right, bomb, fire, pause)
DETONAUT_RECORD(ControlBindings, hero, battle, pads)

// "joystic" is the key stored records carry for the joystick's place: it stays.
DETONAUT_RECORD(OptionsSave, controllerType, isDynamic, upBtn, downBtn, leftBtn, rightBtn,
                (joystick, "joystic"), bomb, fire, musicVolume, effectsVolume, muted, bindings, botLevel)

DETONAUT_RECORD(ShopSave, coins, detonautSkin, boughtSkins, boughtBombControl, boughtBombPass,
                boughtBlockPass)

}  // namespace game
