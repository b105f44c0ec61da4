// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/bluetooth/RfcommListener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::bluetooth {

// Hands out connected streams from a listening socket, one per accept() call, until close() ends
// the service. The socket is non-blocking, so accept() tries first and then sleeps in poll on two
// descriptors: the socket, and an eventfd that close() writes to. Both descriptors stay open until
// the destructor, so a thread still in accept() never polls a reused number.
RfcommListener::RfcommListener(int fd, std::function<void()> withdraw)
    : fd_(fd), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), withdraw_(std::move(withdraw)) {
  if (fd_ >= 0) {
    const int flags = ::fcntl(fd_, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  }
}

RfcommListener::~RfcommListener() {
  close();
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
}

std::shared_ptr<RfcommStream> RfcommListener::accept() {
  if (fd_ < 0 || wake_ < 0) return nullptr;
  pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
  while (!closed_.load()) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer >= 0) {
      // close() may have run since the loop test; a peer taken in that gap is dropped, not served.
      if (closed_.load()) {
        ::close(peer);
        return nullptr;
      }
      return std::make_shared<RfcommStream>(peer);
    }
    // A peer that gave up while queued does not end the listening; the next one is tried.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      std::lock_guard lock(mutex_);
      error_ = std::string("accept: ") + std::strerror(errno);
      return nullptr;
    }
    fds[0].revents = fds[1].revents = 0;
    const int n = ::poll(fds, 2, -1);
    if (n < 0 && errno != EINTR) {
      std::lock_guard lock(mutex_);
      error_ = std::string("poll: ") + std::strerror(errno);
      return nullptr;
    }
    if (fds[1].revents != 0) break;
  }
  return nullptr;
}

void RfcommListener::close() {
  // The exchange lets one caller through, so withdraw_ cannot run twice, even when the destructor
  // closes again.
  if (closed_.exchange(true)) return;
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof(one));
  }
  // Off the air at once: a second device looking now finds nothing to connect to.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  if (withdraw_) withdraw_();
}

std::string RfcommListener::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

}  // namespace engine::bluetooth
