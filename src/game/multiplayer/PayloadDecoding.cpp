// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/PayloadDecoding.h"

#include <charconv>
#include <cmath>

namespace game {

// Turns received bytes into typed values, or nullopt when the text does not fit. payloadText()
// bounds the bytes, splitPayload() cuts the text into fields, and the parse functions read one
// field each. The record readers check the number of parts before they index them, then build the
// result only if the fields they parse are good. The views handed out point into the caller's
// buffer, which must outlive them. No state is kept between calls.
std::optional<std::string_view> payloadText(std::span<const std::uint8_t> buffer, int length) {
  if (length < 0 || static_cast<std::size_t>(length) > buffer.size()) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
}

// Text with n separators gives n + 1 parts, so the result is never empty. A stray separator adds
// an empty part, which the record readers notice as a wrong count.
std::vector<std::string_view> splitPayload(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    // After a separator at the very end, start equals text.size(). find() then reports npos and
    // substr() gives an empty part rather than throwing: "4," becomes "4" and "".
    start = at + 1;
  }
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no spaces and takes no "+". "12a" parses but stops at the "a", so the end
  // test refuses it; "2147483648" is one too large and comes back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also accepts words such as "inf" and "nan", so the finite test is needed. It means
  // that the "NaN" and "Infinity" formatFloat() can write are refused here.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Folds only A to Z, by hand, so the process locale cannot change which words match.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char a = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    const char b = (word[i] >= 'A' && word[i] <= 'Z') ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (a != b) return false;
  }
  return true;
}

}  // namespace

std::optional<bool> parseBool(std::string_view text) {
  if (equalsIgnoringCase(text, "true")) return true;
  if (equalsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::string ConvertString(std::string_view text) { return std::string(text); }

std::optional<std::int32_t> ConvertToInteger(std::string_view text) { return parseInt32(text); }

// "4,-3.5" gives {4, -3.5}; "4" and "4,1,2" fail on the count, and "4," fails because its second
// part is empty.
std::optional<engine::Vec2> ConvertToVector2(std::string_view text) {
  const auto parts = splitPayload(text, ',');
  if (parts.size() != 2) return std::nullopt;
  const auto x = parseFloat(parts[0]);
  const auto y = parseFloat(parts[1]);
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// The two separators nest: "4,-3.5:1:7" is first cut at ":" into "4,-3.5", "1" and "7", and only
// the first part is then cut at ",".
std::optional<MovementInfo> ConvertToMovementInfo(std::string_view text) {
  const auto parts = splitPayload(text, ':');
  if (parts.size() != 3) return std::nullopt;
  const auto position = ConvertToVector2(parts[0]);
  const auto direction = parseInt32(parts[1]);
  const auto id = parseInt32(parts[2]);
  if (!position || !direction || !id) return std::nullopt;
  return MovementInfo{*position, *direction, *id};
}

std::optional<EnemySpawnInfo> ConvertToEnemySpawnInfo(std::string_view text) {
  const auto parts = splitPayload(text, ':');
  if (parts.size() != 3) return std::nullopt;
  const auto position = ConvertToVector2(parts[0]);
  const auto id = parseInt32(parts[1]);
  if (!position || !id) return std::nullopt;
  // The name is copied, so the result does not depend on the receive buffer. It may be empty, but
  // a ":" in it would have made a fourth part and failed the count above.
  return EnemySpawnInfo{*position, *id, std::string(parts[2])};
}

std::optional<BlockInfo> ConvertToBlockInfo(std::string_view text) {
  const auto parts = splitPayload(text, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto position = ConvertToVector2(parts[0]);
  const auto type = parseInt32(parts[1]);
  if (!position || !type) return std::nullopt;
  return BlockInfo{*position, *type};
}

// Fields are known only by their position, so this order must match encodePlayerData().
std::optional<PlayerData> ConvertToPlayerData(std::string_view text) {
  const auto parts = splitPayload(text, ':');
  if (parts.size() != 10) return std::nullopt;
  const auto playerNumber = parseInt32(parts[0]);
  const auto explosionRange = parseInt32(parts[1]);
  const auto speed = parseFloat(parts[2]);
  const auto numberOfBombs = parseInt32(parts[3]);
  const auto life = parseInt32(parts[4]);
  const auto isBombControl = parseBool(parts[5]);
  const auto layer = parseInt32(parts[6]);
  const auto bestPoints = parseInt32(parts[7]);
  const auto points = parseInt32(parts[8]);
  const auto skin = parseInt32(parts[9]);
  // These test whether a field was read, not its value: a zero or "False" is present and passes.
  if (!playerNumber || !explosionRange || !speed || !numberOfBombs || !life || !isBombControl || !layer ||
      !bestPoints || !points || !skin) {
    return std::nullopt;
  }
  return PlayerData(*playerNumber, *explosionRange, *speed, *numberOfBombs, *life, *isBombControl, *layer,
                    *bestPoints, *points, static_cast<DetonautSkins>(*skin));
}

bool isPrintableAscii(std::string_view text) {
  for (const char c : text) {
    // Unsigned, so the bounds mean the same whether or not plain char is signed: byte 0xC3 is 195
    // and fails the upper one.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) return false;
  }
  return true;
}

bool isSafeTemplateName(std::string_view name) {
  // "." and ".." consist of allowed characters, so the loop below would let them through; they
  // have to be refused by name.
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == ' ' || c == '-' || c == '_' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace game
