// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two datagrams by which a device finds the games hosted on its local network without
// anyone typing an address. A device looking for games sends a query to its subnet's
// broadcast address on the game's port; each host whose lobby is open answers it with an
// announcement: its player's name, whether it hosts the campaign or a battle, and its TCP
// port. Nothing else travels: no address (the answer's own source is the host's address),
// no record, no version of the program.
//
//   query:        "DTNQ" version nonce(4)
//   announcement: "DTNA" version nonce(4) mode(1) port(2) name-length(1) name
//
// Numbers are big-endian. The nonce is the query's, echoed, so that an announcement nobody
// asked for is told apart. Reading is strict: a datagram of the wrong size, magic, version
// or mode, a zero port, or a name longer than 16 or with a byte a name never holds reads as
// nullopt and is ignored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::discovery {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kQuerySize = 9;
inline constexpr std::size_t kMaxNameLength = 16;
inline constexpr std::size_t kMaxAnnouncementSize = 13 + kMaxNameLength;

enum class HostedMode : std::uint8_t { Campaign = 1, Battle = 2 };

struct Query {
  std::uint32_t nonce = 0;
  bool operator==(const Query&) const = default;
};

struct Announcement {
  std::uint32_t nonce = 0;
  HostedMode mode = HostedMode::Campaign;
  std::uint16_t port = 0;
  std::string name;
  bool operator==(const Announcement&) const = default;
};

std::vector<std::uint8_t> encodeQuery(const Query& query);
std::optional<Query> decodeQuery(std::span<const std::uint8_t> bytes);

/// The name is cut to what a name may hold (as in a battle's lobby) before it is written.
std::vector<std::uint8_t> encodeAnnouncement(const Announcement& announcement);
std::optional<Announcement> decodeAnnouncement(std::span<const std::uint8_t> bytes);

/// "campaign" or "battle": the word shown in the list and carried in the DNS-SD record.
std::string_view modeWord(HostedMode mode);
std::optional<HostedMode> modeFromWord(std::string_view word);

/// Whether `name` is one a host may announce: 1 to 16 of the bytes a name holds.
bool isAnnouncedName(std::string_view name);

}  // namespace game::discovery
