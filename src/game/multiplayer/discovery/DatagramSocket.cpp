// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/DatagramSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/multiplayer/TcpSocket.h"

namespace game::discovery {

namespace {

// Wraps a non-blocking IPv4 UDP socket. Callers give addresses and ports in host byte order; the
// conversion to network order happens here on the way out and in receive() on the way in. open()
// must succeed before sendTo() or receive() can do anything, as both give up at once while no
// descriptor is held.
sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port) {
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_port = htons(port);
  in.sin_addr.s_addr = htonl(address);
  return in;
}

}  // namespace

DatagramSocket::~DatagramSocket() {
  if (fd_ >= 0) ::close(fd_);
}

bool DatagramSocket::open(std::uint32_t address, std::uint16_t port, bool broadcast, std::string* error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Several copies on one machine each answer the queries on the same broadcast address.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (broadcast) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  // Set before bind(), so the limit is in force before the first datagram can arrive.
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  const sockaddr_in local = socketAddress(address, port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    // Read errno before close(), which may overwrite it.
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Stored only once bound, so a failed open() leaves no descriptor behind.
  fd_ = fd;
  return true;
}

bool DatagramSocket::sendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return false;
  const sockaddr_in to = socketAddress(address, port);
  // A full send buffer counts as a failure instead of blocking the caller.
  return sendto(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                reinterpret_cast<const sockaddr*>(&to), sizeof to) == static_cast<ssize_t>(bytes.size());
}

std::optional<DatagramSocket::Received> DatagramSocket::receive(int timeoutMs, const StopSignal& stop) {
  if (fd_ < 0 || stop.raised()) return std::nullopt;
  pollfd fds[2] = {{fd_, POLLIN, 0}, {stop.fd(), POLLIN, 0}};
  int n = 0;
  do n = poll(fds, 2, timeoutMs);
  while (n < 0 && errno == EINTR);
  // A raised signal wins even when a datagram is waiting too; that datagram stays unread.
  if (n <= 0 || (fds[1].revents & POLLIN) || !(fds[0].revents & POLLIN)) return std::nullopt;
  Received r;
  r.bytes.resize(kLongest);
  sockaddr_in from{};
  socklen_t length = sizeof from;
  // MSG_TRUNC makes recvfrom return the datagram's real length, not the bytes copied: one of 100
  // bytes gives 100, which exceeds kLongest, so it is flagged and its bytes are emptied.
  const ssize_t got =
      recvfrom(fd_, r.bytes.data(), r.bytes.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
  if (got < 0) return std::nullopt;
  r.tooLong = static_cast<std::size_t>(got) > kLongest;
  r.bytes.resize(r.tooLong ? 0 : static_cast<std::size_t>(got));
  r.from = ntohl(from.sin_addr.s_addr);
  r.fromPort = ntohs(from.sin_port);
  return r;
}

}  // namespace game::discovery
