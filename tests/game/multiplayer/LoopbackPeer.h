// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A raw TCP peer on 127.0.0.1, as a joining device's socket, or a hostile or broken one,
// would be: what the game under test writes is read back byte for byte.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace game::test {

class LoopbackPeer {
 public:
  /// Connects to 127.0.0.1:port; connected() tells whether it was accepted by the kernel.
  explicit LoopbackPeer(std::uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~LoopbackPeer() { ::close(fd_); }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  bool connected() const { return connected_; }
  void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  /// What the other side sent within `ms`, up to `limit` bytes.
  std::string receive(std::size_t limit, int ms) {
    waitAtMost(ms);
    std::string got;
    char buffer[512];
    while (got.size() < limit) {
      const ssize_t n = recv(fd_, buffer, std::min(sizeof buffer, limit - got.size()), 0);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  /// Everything received so far, after a short wait for more.
  const std::string& received() {
    everything_ += receive(std::numeric_limits<std::size_t>::max(), 20);
    return everything_;
  }
  /// True once the other side closed the connection.
  bool closedByOtherSide(int ms) {
    waitAtMost(ms);
    char byte;
    while (true) {
      const ssize_t n = recv(fd_, &byte, 1, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
  }

 private:
  void waitAtMost(int ms) {
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }

  int fd_ = -1;
  bool connected_ = false;
  std::string everything_;
};

}  // namespace game::test
