// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One connected stream socket of the device layer: an RFCOMM channel, or its stand-in
// over a Unix-domain socket. It is a plain descriptor either way, so both backends share
// this class.
//
// Threads: one thread reads (the connection thread); any thread may write, and writes are
// serialised so that two messages never interleave; any thread may close(), which wakes a
// blocked connect or read at once. The descriptor itself is released only when the last
// owner lets go, so no thread ever polls a number that was closed and reused.
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>

namespace engine::bluetooth {

struct ReadResult {
  enum class Kind { Byte, End, Failed, TimedOut };
  Kind kind = Kind::End;
  std::uint8_t byte = 0;
  /// Why a read failed or timed out, in a few words.
  std::string error;
};

class RfcommStream {
 public:
  /// Takes ownership of `fd`, a stream socket either connected already (accepted) or about
  /// to be connected with connect().
  explicit RfcommStream(int fd);
  ~RfcommStream();
  RfcommStream(const RfcommStream&) = delete;
  RfcommStream& operator=(const RfcommStream&) = delete;

  /// Connects to `address`, waiting at most `timeout`. False (with `error`) when refused,
  /// unreachable, timed out or closed meanwhile.
  bool connect(const sockaddr* address, socklen_t length, std::chrono::milliseconds timeout,
               std::string* error);
  /// The next byte. Waits at most `timeout` for one (no limit when it is zero or less).
  /// End when the peer closed the stream or close() was called.
  ReadResult read(std::chrono::milliseconds timeout);
  /// Writes all of `bytes` or fails: a peer that takes nothing for `timeout` counts as
  /// gone. False (with `error`) on failure; the stream is then closed, since the peer may
  /// hold half a message.
  bool write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeout, std::string* error);
  /// Ends the connection: the peer sees the end, and a blocked connect or read here returns.
  /// Safe from any thread, repeatedly.
  void close();
  bool isClosed() const { return closed_.load(); }
  int descriptor() const { return fd_; }

 private:
  /// Waits until `fd_` is ready for `events` or close() is called. 1 ready, 0 timed out,
  /// -1 closed or failed.
  int wait(short events, std::chrono::milliseconds timeout);

  int fd_ = -1;
  int wake_ = -1;
  std::atomic<bool> closed_{false};
  std::mutex writeMutex_;
  // Read ahead, touched by the reading thread only.
  std::uint8_t buffer_[256];
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace engine::bluetooth
