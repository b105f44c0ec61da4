// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/bluetooth/RfcommStream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::bluetooth {

namespace {

// Carries bytes over a non-blocking socket, with blocking calls built on top. connect, read and
// write try the system call first and go to wait() when it cannot finish at once; wait() polls the
// socket together with an eventfd. close() sets closed_, shuts the socket down and writes to the
// eventfd, which is never drained, so later waits end too. read() hands out single bytes from a
// buffer that one recv fills.
std::string errnoText(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

void setNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// poll takes -1 as no limit, so zero or less becomes -1. Longer waits are capped at 1 << 30 ms,
// about 12 days, to fit an int.
int pollTimeout(std::chrono::milliseconds timeout) {
  return timeout.count() <= 0 ? -1 : static_cast<int>(std::min<long long>(timeout.count(), 1 << 30));
}

}  // namespace

RfcommStream::RfcommStream(int fd) : fd_(fd), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ >= 0) setNonBlocking(fd_);
}

RfcommStream::~RfcommStream() {
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
}

int RfcommStream::wait(short events, std::chrono::milliseconds timeout) {
  if (closed_.load() || fd_ < 0 || wake_ < 0) return -1;
  pollfd fds[2] = {{fd_, events, 0}, {wake_, POLLIN, 0}};
  while (true) {
    const int n = ::poll(fds, 2, pollTimeout(timeout));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return 0;
    if (fds[1].revents != 0 || closed_.load()) return -1;
    return 1;
  }
}

bool RfcommStream::connect(const sockaddr* address, socklen_t length, std::chrono::milliseconds timeout,
                           std::string* error) {
  if (fd_ < 0 || closed_.load()) {
    if (error) *error = "the socket is closed";
    return false;
  }
  if (::connect(fd_, address, length) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) {
    if (error) *error = errnoText("connect", errno);
    return false;
  }
  const int ready = wait(POLLOUT, timeout);
  if (ready <= 0) {
    if (error) *error = ready == 0 ? "no answer in time" : "closed while connecting";
    return false;
  }
  // The socket also becomes ready when the connect failed; SO_ERROR holds the real outcome, 0 for
  // success.
  int result = 0;
  socklen_t size = sizeof(result);
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &result, &size) != 0) result = errno;
  if (result != 0) {
    if (error) *error = errnoText("connect", result);
    return false;
  }
  return true;
}

ReadResult RfcommStream::read(std::chrono::milliseconds timeout) {
  ReadResult r;
  // After a recv of 5 bytes begin_ is 1 and end_ is 5, so the next four calls are served here
  // without a system call, even once the stream is closed.
  if (begin_ < end_) {
    r.kind = ReadResult::Kind::Byte;
    r.byte = buffer_[begin_++];
    return r;
  }
  while (true) {
    if (closed_.load()) return r;  // End: our own side closed it
    const ssize_t n = ::recv(fd_, buffer_, sizeof(buffer_), 0);
    if (n > 0) {
      begin_ = 1;
      end_ = static_cast<std::size_t>(n);
      r.kind = ReadResult::Kind::Byte;
      r.byte = buffer_[0];
      return r;
    }
    if (n == 0) return r;  // End: the peer closed it
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      r.kind = ReadResult::Kind::Failed;
      r.error = errnoText("read", errno);
      return r;
    }
    const int ready = wait(POLLIN, timeout);
    if (ready < 0) return r;
    if (ready == 0) {
      r.kind = ReadResult::Kind::TimedOut;
      r.error = "no byte for " + std::to_string(timeout.count()) + " ms";
      return r;
    }
  }
}

bool RfcommStream::write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout,
                         std::string* error) {
  std::lock_guard lock(writeMutex_);
  // One deadline covers the whole message and starts once the lock is held; partial sends do not
  // extend it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (closed_.load()) {
      if (error) *error = "the connection is closed";
      return false;
    }
    // Without MSG_NOSIGNAL, writing to a peer that is gone would raise SIGPIPE, which by default
    // ends the process, instead of just giving EPIPE.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      if (error) *error = errnoText("write", errno);
      close();
      return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left must be tested first: 0.4 ms rounds down to 0, which wait() would take as no
    // limit.
    if (left.count() <= 0 || wait(POLLOUT, left) <= 0) {
      if (error) *error = closed_.load() ? "the connection is closed" : "the peer takes no data";
      // close() takes no lock, so calling it with writeMutex_ held cannot deadlock.
      close();
      return false;
    }
  }
  return true;
}

void RfcommStream::close() {
  if (closed_.exchange(true)) return;
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof(one));
  }
}

}  // namespace engine::bluetooth
