// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where two-device play over TCP listens and connects: the port both sides use and,
// for the host, the address it listens on. Both come from the command line or the
// environment once at start-up; tests and two copies on one machine set them to a free
// port and 127.0.0.1.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class NetworkSettings {
 public:
  static constexpr std::uint16_t kDefaultPort = 8000;
  static constexpr const char* kPortVariable = "DETONAUT_PORT";
  static constexpr const char* kListenVariable = "DETONAUT_LISTEN_ADDRESS";

  /// The port the host listens on and the joining side connects to.
  static std::uint16_t port();
  /// The address the host listens on; empty: the device's own private network address.
  static std::string listenAddress();

  static void setPort(std::uint16_t port);
  static void setListenAddress(std::string address);

  /// Takes the flags when given, else the environment variables (read with `getenv`).
  /// Returns one line naming what is wrong with a value, or empty. A bad value leaves the
  /// setting as it was. The address must be numeric (IPv4 or IPv6).
  static std::string configure(std::optional<std::uint16_t> portFlag, const std::string& listenFlag,
                               const std::function<const char*(const char*)>& getenv);

  /// A port number from text: 1 to 65535, digits only.
  static std::optional<std::uint16_t> parsePort(const std::string& text);
};

}  // namespace game
