// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/NetworkSettings.h"

#include <charconv>
#include <mutex>

#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/TcpSocket.h"

namespace game {

// Read by the connection threads, written once at start-up (and by tests): the network
// session's.

std::uint16_t NetworkSettings::port() { return NetworkSession::get().settings.port.load(); }

std::string NetworkSettings::listenAddress() {
  auto& settings = NetworkSession::get().settings;
  std::lock_guard lock(settings.addressMutex);
  // The returned copy is made before the lock is released, so a concurrent setListenAddress()
  // cannot change the text halfway through.
  return settings.listenAddress;
}

void NetworkSettings::setPort(std::uint16_t port) { NetworkSession::get().settings.port = port; }

void NetworkSettings::setListenAddress(std::string address) {
  auto& settings = NetworkSession::get().settings;
  std::lock_guard lock(settings.addressMutex);
  settings.listenAddress = std::move(address);
}

std::optional<std::uint16_t> NetworkSettings::parsePort(const std::string& text) {
  // Five characters are enough for 65535. Leading zeros count towards the length: "00080" gives
  // 80, "000080" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  // Wider than the result, so that "70000" is read whole and fails the range check instead of
  // wrapping to a valid port.
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading an unsigned number accepts no sign and no leading space, so "-1" and " 80" fail at
  // once; "80x" stops before the end of the text and fails the second test.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Port and address are judged separately, so a bad value for one does not keep the other from
// being set. Only one problem is returned, and the port's comes first.
std::string NetworkSettings::configure(std::optional<std::uint16_t> portFlag, const std::string& listenFlag,
                                       const std::function<const char*(const char*)>& getenv) {
  // Stays empty while nothing is wrong.
  std::string problem;
  if (portFlag) {
    setPort(*portFlag);
  } else if (const char* env = getenv ? getenv(kPortVariable) : nullptr; env && *env) {
    if (const auto parsed = parsePort(env))
      setPort(*parsed);
    else
      problem = std::string("bad value for ") + kPortVariable + ": \"" + env + "\" (a port from 1 to 65535)";
  }
  std::string address = listenFlag;
  // Remembers where the address came from, so the message names the flag or the variable that
  // holds the bad value.
  std::string from = "--listen";
  if (address.empty())
    if (const char* env = getenv ? getenv(kListenVariable) : nullptr; env && *env) {
      address = env;
      from = kListenVariable;
    }
  // With neither flag nor variable the address is left alone, and the setting keeps its present
  // value.
  if (!address.empty()) {
    if (IpAddress::parse(address))
      setListenAddress(address);
    else if (problem.empty())
      problem =
          "bad value for " + from + ": \"" + address + "\" (a numeric address such as 127.0.0.1 or ::1)";
  }
  return problem;
}

}  // namespace game
