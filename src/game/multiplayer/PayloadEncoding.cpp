// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/PayloadEncoding.h"

#include <charconv>
#include <cmath>

namespace game {

// Writes game values as text, with "," inside a position and ":" between fields. The format
// functions each produce one value, and the encode functions join them in a fixed order. The
// readers in PayloadDecoding.cpp find fields by position, so a change of order or number has to be
// made on both sides.
std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";  // also folds -0

  // Seven significant digits keep the text far shorter than this: "-1.234567e-38" takes 13
  // characters. The conversion therefore cannot run out of room, and its error code is not tested.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text;
  text.reserve(static_cast<std::size_t>(result.ptr - buffer));
  // Ten million comes out of to_chars as "1e+07" and leaves this loop as "1E07"; 1234567 still
  // fits in seven digits and stays without an exponent.
  for (const char* c = buffer; c != result.ptr; ++c) {
    if (*c == '+') continue;
    text.push_back(*c == 'e' ? 'E' : *c);
  }
  return text;
}

std::string formatInt(std::int32_t value) { return std::to_string(value); }

std::string formatBool(bool value) { return value ? "True" : "False"; }

std::string formatVector2(engine::Vec2 value) { return formatFloat(value.x) + "," + formatFloat(value.y); }

std::string encodeMovementInfo(const MovementInfo& info) {
  return formatVector2(info.position) + ":" + formatInt(info.direction) + ":" + formatInt(info.id);
}

// The name goes in unescaped, so it must hold no ":", or ConvertToEnemySpawnInfo() counts too many
// parts and refuses the message.
std::string encodeEnemySpawnInfo(const EnemySpawnInfo& info) {
  return formatVector2(info.position) + ":" + formatInt(info.id) + ":" + info.name;
}

std::string encodeBlockInfo(const BlockInfo& info) {
  return formatVector2(info.position) + ":" + formatInt(info.type);
}

std::string encodePlayerData(const PlayerData& data) {
  std::string text;
  text += formatInt(data.playerNumber) + ":";
  text += formatInt(data.explosionRange) + ":";
  text += formatFloat(data.speed) + ":";
  text += formatInt(data.numberOfBombs) + ":";
  text += formatInt(data.life) + ":";
  text += formatBool(data.isBombControl) + ":";
  text += formatInt(data.layer) + ":";
  text += formatInt(data.bestPoints) + ":";
  text += formatInt(data.points) + ":";
  // No ":" after the last field: it would give the reader an eleventh, empty part.
  text += formatInt(static_cast<std::int32_t>(data.detonautSkin));
  return text;
}

}  // namespace game
