// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which ways of making games known and finding them a copy uses, from DETONAUT_DISCOVERY:
//   both       DNS-SD through the Avahi daemon, and the UDP broadcast (the default)
//   dns-sd     DNS-SD alone: no broadcast is sent nor answered
//   broadcast  the UDP broadcast alone: the Avahi daemon is not asked
// A test that must show one way working sets it to that way alone.
#include <optional>
#include <string>
#include <string_view>

namespace game::discovery {

struct DiscoveryWays {
  static constexpr const char* kVariable = "DETONAUT_DISCOVERY";

  bool dnsSd = true;
  bool broadcast = true;

  /// The ways a value names; nothing for a value that names none. Empty is the default.
  static std::optional<DiscoveryWays> parse(std::string_view value);
  /// One line saying what is wrong with the environment's value; empty when it is fine.
  static std::string check();
  /// The ways the environment names (both for a bad value).
  static DiscoveryWays fromEnvironment();
};

}  // namespace game::discovery
