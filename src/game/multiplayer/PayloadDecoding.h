// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/persistence/PlayerData.h"
#include "game/streams/BlockInfo.h"
#include "game/streams/EnemySpawnInfo.h"
#include "game/streams/MovementInfo.h"

namespace game {

// Readers of payload text. Payloads come from the other device, so every reader checks
// what it reads and answers nullopt for anything that is not exactly the expected form;
// the caller drops such a message. Numbers are read the en-US way whatever the locale.

/// The first `length` bytes of `buffer` as text; nullopt when `length` is negative or
/// longer than the buffer.
std::optional<std::string_view> payloadText(std::span<const std::uint8_t> buffer, int length);

/// Splits at every `separator`; "a::b" gives three parts, "" gives one empty part.
std::vector<std::string_view> splitPayload(std::string_view text, char separator);

/// A decimal 32-bit integer with an optional leading "-"; nothing else around it.
std::optional<std::int32_t> parseInt32(std::string_view text);
/// A finite float ("3.5", "-11.77", "1E07"); infinities, NaN and out-of-range values fail.
std::optional<float> parseFloat(std::string_view text);
/// "True" or "False", in any letter case.
std::optional<bool> parseBool(std::string_view text);

std::string ConvertString(std::string_view text);
std::optional<std::int32_t> ConvertToInteger(std::string_view text);
/// x "," y.
std::optional<engine::Vec2> ConvertToVector2(std::string_view text);
/// position ":" direction ":" id.
std::optional<MovementInfo> ConvertToMovementInfo(std::string_view text);
/// position ":" id ":" name. The name is taken as text and not otherwise judged here.
std::optional<EnemySpawnInfo> ConvertToEnemySpawnInfo(std::string_view text);
/// position ":" type.
std::optional<BlockInfo> ConvertToBlockInfo(std::string_view text);
/// The ten PLAYER_DATA fields (see encodePlayerData).
std::optional<PlayerData> ConvertToPlayerData(std::string_view text);

/// True when every byte is printable ASCII (space to "~").
bool isPrintableAscii(std::string_view text);
/// True for a name that can only ever be a lookup key: 1 to 64 characters of letters,
/// digits, space, "-", "_" and ".", and neither "." nor "..". It can hold no path separator.
bool isSafeTemplateName(std::string_view name);

}  // namespace game
