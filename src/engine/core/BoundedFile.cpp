// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  return "it is not a regular file";
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string sizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKiB = 1024;
  if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
    return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

BoundedRead readBoundedFile(const std::string& path, std::uintmax_t maxBytes) {
  BoundedRead result;
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer;
  // what it is is decided on the open descriptor, so it cannot change in between.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) {
    result.why = std::strerror(errno);
    return result;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    result.why = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.why = kindOf(st.st_mode);
    return result;
  }
  const auto tooLarge = [&](std::uintmax_t seen) {
    result.why = "it is larger than " + sizeText(maxBytes);
    result.tooLarge = true;
    result.size = seen;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    tooLarge(static_cast<std::uintmax_t>(st.st_size));
    return result;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  while (true) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.why = std::string("read failed: ") + std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      tooLarge(text.size() + static_cast<std::size_t>(n));
      return result;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  result.text = std::move(text);
  return result;
}

}  // namespace engine
