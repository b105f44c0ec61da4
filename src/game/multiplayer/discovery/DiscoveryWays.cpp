// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/DiscoveryWays.h"

#include <cstdlib>

namespace game::discovery {

// Turns the text of one environment variable into the pair of switches that say which discovery
// ways run; parse() matches whole, case-sensitive words, and the other two build on it.
std::optional<DiscoveryWays> DiscoveryWays::parse(std::string_view value) {
  if (value.empty() || value == "both") return DiscoveryWays{true, true};
  if (value == "dns-sd") return DiscoveryWays{true, false};
  if (value == "broadcast") return DiscoveryWays{false, true};
  return std::nullopt;
}

std::string DiscoveryWays::check() {
  const char* value = std::getenv(kVariable);
  if (!value || parse(value)) return {};
  std::string shown;
  // Cut to 40 bytes with unprintable ones as '?', so the message stays on one line.
  for (const char* c = value; *c && shown.size() < 40; ++c) shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
  return std::string(kVariable) + "=\"" + shown + "\" is not one of both, dns-sd, broadcast";
}

DiscoveryWays DiscoveryWays::fromEnvironment() {
  const char* value = std::getenv(kVariable);
  // Unset reads as empty, and a bad value falls back to the member defaults, both ways on.
  return parse(value ? value : "").value_or(DiscoveryWays{});
}

}  // namespace game::discovery
