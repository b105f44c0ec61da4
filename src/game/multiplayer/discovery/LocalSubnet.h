// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The IPv4 subnet of the address this device plays on (the listen setting, else its first
// private address): where a query for games is broadcast and whose members alone are
// answered. The loopback address has one too (127.0.0.0/8, broadcast 127.255.255.255), so
// that two copies on one machine find each other without a datagram leaving it.
#include <cstdint>
#include <optional>
#include <string>

#include "game/multiplayer/TcpSocket.h"

namespace game::discovery {

struct LocalSubnet {
  std::uint32_t address = 0;  // host byte order
  std::uint32_t mask = 0;
  unsigned interfaceIndex = 0;  // 0: not known

  /// The subnet of `address` with `prefixBits` of network; none for a prefix of 31 or 32
  /// bits, which has no broadcast address.
  static std::optional<LocalSubnet> of(std::uint32_t address, int prefixBits);
  /// The subnet of the interface that holds `own`, read from the device's interfaces; none
  /// when `own` is not an IPv4 address of this device or its subnet has no broadcast.
  static std::optional<LocalSubnet> ofOwnAddress(const IpAddress& own);

  std::uint32_t broadcast() const { return address | ~mask; }
  bool contains(std::uint32_t other) const { return (other & mask) == (address & mask); }
  bool contains(const IpAddress& other) const;
  /// The dotted text of a host-order IPv4 address.
  static std::string text(std::uint32_t address);
  /// The host-order value of an IPv4 address (0 for IPv6).
  static std::uint32_t value(const IpAddress& address);
};

}  // namespace game::discovery
