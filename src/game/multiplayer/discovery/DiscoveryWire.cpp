// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/DiscoveryWire.h"

#include <algorithm>
#include <cctype>

#include "game/multiplayer/battle/BattleWire.h"

namespace game::discovery {

namespace {

// Writes and reads the two datagrams of the broadcast search. Both begin with a four-byte magic
// and a version byte, which startsWith() checks, and their numbers go through putNumber() and
// number(). The decoders check sizes before they read at fixed offsets, and return nothing at the
// first field that does not fit.
constexpr std::uint8_t kQueryMagic[4] = {'D', 'T', 'N', 'Q'};
constexpr std::uint8_t kAnnouncementMagic[4] = {'D', 'T', 'N', 'A'};

// Writes the low `bytes` bytes, highest first: 0x1234 in 2 bytes goes out as 0x12, 0x34. Higher
// bits are dropped.
void putNumber(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Does no bounds check: the caller must know that `at` + `count` lies within `bytes`.
std::uint32_t number(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool startsWith(std::span<const std::uint8_t> bytes, const std::uint8_t (&magic)[4]) {
  return bytes.size() >= 5 && std::equal(magic, magic + 4, bytes.begin()) && bytes[4] == kVersion;
}

bool isNameByte(char c) {
  // isalnum() is undefined for negative values, which a plain char may hold, hence the cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 128 && (std::isalnum(u) || c == ' ' || c == '-' || c == '_');
}

}  // namespace

std::vector<std::uint8_t> encodeQuery(const Query& query) {
  std::vector<std::uint8_t> out(kQueryMagic, kQueryMagic + 4);
  out.push_back(kVersion);
  putNumber(out, query.nonce, 4);
  return out;
}

std::optional<Query> decodeQuery(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kQuerySize || !startsWith(bytes, kQueryMagic)) return std::nullopt;
  return Query{number(bytes, 5, 4)};
}

std::vector<std::uint8_t> encodeAnnouncement(const Announcement& a) {
  const std::string name = battlewire::travellingName(a.name);
  std::vector<std::uint8_t> out(kAnnouncementMagic, kAnnouncementMagic + 4);
  out.push_back(kVersion);
  putNumber(out, a.nonce, 4);
  out.push_back(static_cast<std::uint8_t>(a.mode));
  putNumber(out, a.port, 2);
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  return out;
}

std::optional<Announcement> decodeAnnouncement(std::span<const std::uint8_t> bytes) {
  // 13 is the fixed part: magic 4, version 1, nonce 4, mode 1, port 2, name length 1.
  if (bytes.size() < 13 || bytes.size() > kMaxAnnouncementSize || !startsWith(bytes, kAnnouncementMagic))
    return std::nullopt;
  Announcement a;
  a.nonce = number(bytes, 5, 4);
  const std::uint8_t mode = bytes[9];
  // Checked before the cast, so that a decoded mode is one of the two enumerators.
  if (mode != static_cast<std::uint8_t>(HostedMode::Campaign) &&
      mode != static_cast<std::uint8_t>(HostedMode::Battle))
    return std::nullopt;
  a.mode = static_cast<HostedMode>(mode);
  a.port = static_cast<std::uint16_t>(number(bytes, 10, 2));
  const std::size_t length = bytes[12];
  // The length byte must account for exactly the rest: "ann" needs a datagram of 13 + 3 = 16
  // bytes, and a byte more or less is refused.
  if (a.port == 0 || bytes.size() != 13 + length) return std::nullopt;
  a.name.assign(bytes.begin() + 13, bytes.end());
  if (!isAnnouncedName(a.name)) return std::nullopt;
  return a;
}

std::string_view modeWord(HostedMode mode) { return mode == HostedMode::Battle ? "battle" : "campaign"; }

std::optional<HostedMode> modeFromWord(std::string_view word) {
  if (word == "battle") return HostedMode::Battle;
  if (word == "campaign") return HostedMode::Campaign;
  return std::nullopt;
}

bool isAnnouncedName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), isNameByte);
}

}  // namespace game::discovery
