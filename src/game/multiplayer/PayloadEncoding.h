// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "game/persistence/PlayerData.h"
#include "game/streams/BlockInfo.h"
#include "game/streams/EnemySpawnInfo.h"
#include "game/streams/MovementInfo.h"

namespace game {

// Text forms of payload fields. Both sides write numbers the en-US way whatever the
// process locale is: "." as decimal point, "-" for negatives, no grouping.

/// A float in general form with at most 7 significant digits: 4.5 -> "4.5", 2 -> "2",
/// 0.1f -> "0.1", -0 -> "0". Exponents are written without a "+" ("1E07"), because "+"
/// is the code byte of PLAYER_DATA and must never appear inside that payload.
std::string formatFloat(float value);
std::string formatInt(std::int32_t value);
/// "True" or "False".
std::string formatBool(bool value);
/// x "," y, for example "4,-3.5".
std::string formatVector2(engine::Vec2 value);

/// x "," y ":" direction ":" id (PLAYER_MOVE, ENEMY_INFO).
std::string encodeMovementInfo(const MovementInfo& info);
/// x "," y ":" id ":" name (ENEMY_SPAWN).
std::string encodeEnemySpawnInfo(const EnemySpawnInfo& info);
/// x "," y ":" type (MAP).
std::string encodeBlockInfo(const BlockInfo& info);
/// The ten PLAYER_DATA fields: playerNumber, explosionRange, speed, numberOfBombs, life,
/// isBombControl, layer, bestPoints, points, detonautSkin.
std::string encodePlayerData(const PlayerData& data);

}  // namespace game
