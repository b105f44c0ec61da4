// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/WireLog.h"

namespace game::test {

/// The first frame each side of a connection sends, as a peer of this version writes it.
inline constexpr std::string_view kHello = "@Detonaut:1@";

/// Bytes as the receive loop sees them from a socket, then the end of the stream.
class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int readByte() override {
    if (next_ >= bytes_.size()) return -1;
    return static_cast<unsigned char>(bytes_[next_++]);
  }

 private:
  std::string bytes_;
  std::size_t next_ = 0;
};

inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Collects what the wire code logs while it lives, instead of printing it.
class LogCapture {
 public:
  LogCapture() {
    WireLog::setSink([this](std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~LogCapture() { WireLog::setSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace game::test
