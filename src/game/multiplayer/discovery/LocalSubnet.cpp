// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/LocalSubnet.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace game::discovery {

// Works out the IPv4 subnet of an address, from a prefix length or from the interface that holds
// the address, and tests and prints addresses. Values are kept in host byte order, so those from
// the system pass through ntohl first. A prefix of 24 gives the mask 0xFFFFFF00; 0 is set apart
// because shifting a 32-bit value by 32 is undefined.
std::optional<LocalSubnet> LocalSubnet::of(std::uint32_t address, int prefixBits) {
  if (prefixBits < 0 || prefixBits > 30) return std::nullopt;
  LocalSubnet s;
  s.address = address;
  s.mask = prefixBits == 0 ? 0u : ~0u << (32 - prefixBits);
  return s;
}

std::optional<LocalSubnet> LocalSubnet::ofOwnAddress(const IpAddress& own) {
  if (!own.isIpv4()) return std::nullopt;
  const std::uint32_t wanted = value(own);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<LocalSubnet> found;
  for (ifaddrs* each = list; each && !found; each = each->ifa_next) {
    if (!each->ifa_addr || !each->ifa_netmask || each->ifa_addr->sa_family != AF_INET) continue;
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(each->ifa_addr);
    if (ntohl(in4->sin_addr.s_addr) != wanted) continue;
    const std::uint32_t mask =
        ntohl(reinterpret_cast<const sockaddr_in*>(each->ifa_netmask)->sin_addr.s_addr);
    int bits = 0;
    while (bits < 32 && (mask & (0x80000000u >> bits))) ++bits;
    // A prefix of 31 or 32 gives nothing, and the loop goes on to the next interface.
    found = of(wanted, bits);
    if (found) found->interfaceIndex = if_nametoindex(each->ifa_name);
  }
  // Reached after a match too, as the loop ends by its condition and not by a return.
  freeifaddrs(list);
  return found;
}

bool LocalSubnet::contains(const IpAddress& other) const { return other.isIpv4() && contains(value(other)); }

std::string LocalSubnet::text(std::uint32_t address) {
  in_addr in{htonl(address)};
  char out[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &in, out, sizeof out);
  return out;
}

std::uint32_t LocalSubnet::value(const IpAddress& address) {
  if (!address.isIpv4()) return 0;
  return (std::uint32_t{address.bytes[0]} << 24) | (std::uint32_t{address.bytes[1]} << 16) |
         (std::uint32_t{address.bytes[2]} << 8) | address.bytes[3];
}

}  // namespace game::discovery
