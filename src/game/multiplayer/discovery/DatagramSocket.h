// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One IPv4 UDP socket of the search for games, closed by its destructor. Receiving takes
// at most a small datagram: anything longer is reported as too long and never read whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {
class StopSignal;
}

namespace game::discovery {

class DatagramSocket {
 public:
  static constexpr std::size_t kLongest = 64;
  /// Bytes the kernel keeps for this socket: a flood beyond it is dropped there.
  static constexpr int kReceiveBuffer = 16 * 1024;

  DatagramSocket() = default;
  ~DatagramSocket();
  DatagramSocket(const DatagramSocket&) = delete;
  DatagramSocket& operator=(const DatagramSocket&) = delete;

  /// Binds to (address, port), both host order (port 0: any); `broadcast` lets it send to
  /// a broadcast address. False with `error` set when it cannot.
  bool open(std::uint32_t address, std::uint16_t port, bool broadcast, std::string* error);
  bool isOpen() const { return fd_ >= 0; }

  /// Sends one datagram; false when it did not go out.
  bool sendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes);

  struct Received {
    std::vector<std::uint8_t> bytes;
    std::uint32_t from = 0;
    std::uint16_t fromPort = 0;
    bool tooLong = false;
  };
  /// Waits up to `timeoutMs` for a datagram: none when nothing came, the signal was raised
  /// or the socket failed.
  std::optional<Received> receive(int timeoutMs, const StopSignal& stop);

 private:
  int fd_ = -1;
};

}  // namespace game::discovery
