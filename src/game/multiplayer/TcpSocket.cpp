// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {

namespace {

// Makes socket waits that a StopSignal or a time-out can end. connect(), accept() and the reading
// side of TcpStream wait in waitFor(), which polls the socket together with the signal's pipe.
// Connecting and accepting yield a TcpStream that owns its descriptor and shares the signal. Its
// readByte() takes bytes from a buffer that fill() reloads, and frameCompleted() must follow each
// whole frame, or the silence time-out expires although data flows. write() bypasses the wait and
// does not block on a full send buffer.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string lastError() { return std::strerror(errno); }

/// The socket address of (address, port).
socklen_t toSockaddr(const IpAddress& address, std::uint16_t port, sockaddr_storage& out) {
  // Zeroing covers the fields not set below, such as the IPv6 scope. The address bytes are in
  // network order already, so only the port is converted.
  std::memset(&out, 0, sizeof out);
  if (address.family == AF_INET6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    std::memcpy(&in6->sin6_addr, address.bytes, 16);
    return sizeof(sockaddr_in6);
  }
  auto* in4 = reinterpret_cast<sockaddr_in*>(&out);
  in4->sin_family = AF_INET;
  in4->sin_port = htons(port);
  std::memcpy(&in4->sin_addr, address.bytes, 4);
  return sizeof(sockaddr_in);
}

bool setNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

/// Waits until `fd` has `events` or the signal is raised: 1 ready, 0 time-out, -1 stopped
/// or failed. `timeoutMs` < 0 waits without limit.
int waitFor(int fd, short events, const StopSignal* stop, int timeoutMs) {
  pollfd fds[2] = {{fd, events, 0}, {stop ? stop->fd() : -1, POLLIN, 0}};
  while (true) {
    if (stop && stop->raised()) return -1;
    const int n = poll(fds, stop ? 2 : 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return 0;
    // The stop wins over data that is ready at the same moment. Any other event, an error or
    // hang-up included, counts as ready, and the caller's next socket call finds out what
    // happened.
    if (stop && (fds[1].revents & POLLIN)) return -1;
    return 1;
  }
}

}  // namespace

// ---- IpAddress -------------------------------------------------------------------------------

std::optional<IpAddress> IpAddress::parse(const std::string& raw) {
  const std::string text = trimmed(raw);
  if (text.empty() || text.size() > 45) return std::nullopt;
  IpAddress address;
  char canonical[INET6_ADDRSTRLEN] = {};
  if (inet_pton(AF_INET, text.c_str(), address.bytes) == 1) {
    address.family = AF_INET;
    inet_ntop(AF_INET, address.bytes, canonical, sizeof canonical);
  } else if (inet_pton(AF_INET6, text.c_str(), address.bytes) == 1) {
    address.family = AF_INET6;
    inet_ntop(AF_INET6, address.bytes, canonical, sizeof canonical);
  } else {
    return std::nullopt;
  }
  // The text is rebuilt from the bytes, so "0:0:0:0:0:0:0:1" and "::1" both end up as "::1".
  address.text = canonical;
  return address;
}

bool IpAddress::isIpv4() const { return family == AF_INET; }

// ---- StopSignal ------------------------------------------------------------------------------

StopSignal::StopSignal() {
  if (pipe(pipe_) == 0) {
    fcntl(pipe_[0], F_SETFD, FD_CLOEXEC);
    fcntl(pipe_[1], F_SETFD, FD_CLOEXEC);
    setNonBlocking(pipe_[1]);
  } else {
    pipe_[0] = pipe_[1] = -1;
  }
}

StopSignal::~StopSignal() {
  if (pipe_[0] >= 0) ::close(pipe_[0]);
  if (pipe_[1] >= 0) ::close(pipe_[1]);
}

void StopSignal::raise() {
  std::lock_guard lock(mutex_);
  if (raised_) return;
  raised_ = true;
  if (pipe_[1] >= 0) {
    // One byte is enough: waitFor() does not read it, so the pipe stays readable and wakes present
    // and later waiters alike.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipe_[1], &byte, 1);
  }
}

bool StopSignal::raised() const {
  std::lock_guard lock(mutex_);
  return raised_;
}

// ---- TcpStream -------------------------------------------------------------------------------

TcpStream::TcpStream(int fd, std::shared_ptr<StopSignal> stop) : fd_(fd), stop_(std::move(stop)) {}

TcpStream::~TcpStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<TcpStream> TcpStream::connect(const IpAddress& address, std::uint16_t port, int timeoutMs,
                                              std::shared_ptr<StopSignal> stop, std::string* error) {
  const int fd = socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = lastError();
    return nullptr;
  }
  // From here the stream owns the descriptor, so every early return below closes it.
  auto stream = std::make_unique<TcpStream>(fd, stop);
  sockaddr_storage target{};
  const socklen_t length = toSockaddr(address, port, target);
  // Non-blocking, so that the signal and the time-out can end an attempt nobody answers.
  const int flags = fcntl(fd, F_GETFL, 0);
  setNonBlocking(fd);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&target), length) != 0) {
    if (errno != EINPROGRESS) {
      if (error) *error = lastError();
      return nullptr;
    }
    // The socket turns writable when the attempt ends, whether it succeeded or failed; SO_ERROR
    // then tells which.
    const int ready = waitFor(fd, POLLOUT, stop.get(), timeoutMs);
    if (ready <= 0) {
      if (error) *error = ready == 0 ? "no answer" : "stopped";
      return nullptr;
    }
    int result = 0;
    socklen_t size = sizeof result;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0 || result != 0) {
      if (error) *error = std::strerror(result != 0 ? result : errno);
      return nullptr;
    }
  }
  fcntl(fd, F_SETFL, flags);
  return stream;
}

bool TcpStream::setTimeouts(int milliseconds) {
  silenceMs_ = milliseconds;
  // Restarts the count, so time spent before this call is not charged to the new limit.
  frameCompleted();
  timeval tv{};
  tv.tv_sec = milliseconds / 1000;
  // 2500 ms becomes 2 s and 500000 us, since tv_usec must stay below one million.
  tv.tv_usec = (milliseconds % 1000) * 1000;
  const bool receive = setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0;
  const bool send = setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
  return receive && send;
}

bool TcpStream::setNoDelay() {
  const int on = 1;
  return setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

void TcpStream::frameCompleted() {
  frameStart_ = std::chrono::steady_clock::now();
  partFrame_ = false;
}

bool TcpStream::fill() {
  const auto since = std::chrono::steady_clock::now() - frameStart_;
  // The budget runs from the last whole frame, not the last byte: with 10000 ms allowed and 4000
  // gone, 6000 remain. Once nothing is left the wait is skipped, because waitFor() takes a
  // negative time-out as no limit.
  const long long left = silenceMs_ - std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  const int ready = left > 0 ? waitFor(fd_, POLLIN, stop_.get(), static_cast<int>(left)) : 0;
  if (ready == 0) {
    const std::string span = silenceMs_ % 1000 == 0 ? std::to_string(silenceMs_ / 1000) + " s"
                                                    : std::to_string(silenceMs_) + " ms";
    endReason_ = (partFrame_ ? "no whole frame for " : "no data for ") + span;
    return false;
  }
  if (ready < 0) {
    endReason_ = "stopped";
    return false;
  }
  while (true) {
    const ssize_t n = recv(fd_, buffer_, sizeof buffer_, 0);
    if (n > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    endReason_ = n == 0 ? "closed by the peer" : lastError();
    return false;
  }
}

int TcpStream::readByte() {
  if (ended_) return -1;
  if (begin_ == end_ && !fill()) {
    ended_ = true;
    return -1;
  }
  partFrame_ = true;
  // The buffer is unsigned, so byte 0xFF comes out as 255 and cannot be taken for the -1 that
  // means the end.
  return buffer_[begin_++];
}

TcpStream::WriteResult TcpStream::write(std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(writeMutex_);
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_DONTWAIT makes a full send buffer an error instead of a wait, and MSG_NOSIGNAL does the
    // same for a closed connection, whose SIGPIPE would by default end the process.
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  // For a 40-byte frame, 40 sent is Written, 0 is Dropped with the framing intact, and 16 is
  // Broken. An empty frame counts as Written.
  if (sent == bytes.size()) return WriteResult::Written;
  if (sent == 0) return WriteResult::Dropped;
  // Half a frame is on the wire: whatever follows would be misread, so the stream ends.
  shutdown(fd_, SHUT_RDWR);
  return WriteResult::Broken;
}

// The descriptor stays open, so its number cannot be reused under a reader still in a call on it.
void TcpStream::shutdownBoth() { shutdown(fd_, SHUT_RDWR); }

// ---- TcpListener -----------------------------------------------------------------------------

TcpListener::~TcpListener() { close(); }

bool TcpListener::open(const IpAddress& address, std::uint16_t port, std::string* error) {
  close();
  const int fd = socket(address.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = lastError();
    return false;
  }
  const int on = 1;
  // Lets the port be bound again while connections of an earlier listener linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Keeps an IPv6 listener from also taking the port for IPv4.
  if (address.family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
  sockaddr_storage local{};
  const socklen_t length = toSockaddr(address, port, local);
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), length) != 0 || listen(fd, 1) != 0) {
    // The error text is taken before the close, which may overwrite errno.
    if (error) *error = lastError();
    ::close(fd);
    return false;
  }
  // A peer may vanish between poll and accept; a blocking accept4 would then hang where the signal
  // cannot reach it.
  setNonBlocking(fd);
  fd_ = fd;
  return true;
}

std::unique_ptr<TcpStream> TcpListener::accept(const std::shared_ptr<StopSignal>& stop, std::string* error) {
  while (fd_ >= 0) {
    if (waitFor(fd_, POLLIN, stop.get(), -1) < 0) {
      if (error) *error = "the listener was stopped";
      return nullptr;
    }
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return std::make_unique<TcpStream>(fd, stop);
    // A peer that gave up between poll and accept is no failure of the listener.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR) continue;
    if (error) *error = lastError();
    return nullptr;
  }
  if (error) *error = "the listener is closed";
  return nullptr;
}

void TcpListener::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Gives 0 when the listener is closed or the query fails, otherwise the port in host byte order.
std::uint16_t TcpListener::boundPort() const {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  if (local.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
  return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
}

}  // namespace game
