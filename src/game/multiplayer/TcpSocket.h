// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few POSIX socket operations two-device play needs, each of which a StopSignal can
// cut short: listening and accepting one peer, connecting with a time-out, reading byte by
// byte with a silence time-out, and writing one frame whole without ever blocking the
// caller. A socket is closed by its owner's destructor only, never under another thread's
// blocked call; other threads wake that call through the StopSignal instead.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "game/multiplayer/ByteSource.h"

struct sockaddr;

namespace game {

/// A numeric IPv4 or IPv6 address, as typed ("192.168.1.20", "::1").
struct IpAddress {
  int family = 0;  // AF_INET or AF_INET6
  std::uint8_t bytes[16]{};
  std::string text;  // the canonical dotted or colon form

  /// The address, or none when `text` is not a numeric IPv4 or IPv6 address (host names
  /// are not resolved here). Surrounding spaces are ignored.
  static std::optional<IpAddress> parse(const std::string& text);
  bool isIpv4() const;
};

/// Wakes every call blocked on it, once and for good. Any thread; repeatable.
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void raise();
  bool raised() const;
  /// The descriptor that becomes readable once raised (for poll).
  int fd() const { return pipe_[0]; }

 private:
  int pipe_[2]{-1, -1};
  mutable std::mutex mutex_;
  bool raised_ = false;
};

/// One connected TCP socket. Reads belong to one thread (the connection thread); writes may
/// come from any thread and are serialised, so frames never interleave.
class TcpStream : public ByteSource {
 public:
  TcpStream(int fd, std::shared_ptr<StopSignal> stop);
  ~TcpStream() override;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;

  /// Connects to (address, port): -1 from the signal or after `timeoutMs` without an answer.
  /// Null with `error` set when it fails.
  static std::unique_ptr<TcpStream> connect(const IpAddress& address, std::uint16_t port, int timeoutMs,
                                            std::shared_ptr<StopSignal> stop, std::string* error);

  /// The time-outs of the socket itself (SO_RCVTIMEO, SO_SNDTIMEO) and how long readByte
  /// waits for the next whole frame before it gives up; milliseconds, counted from now.
  bool setTimeouts(int milliseconds);
  /// Frames leave at once instead of waiting to be coalesced.
  bool setNoDelay();

  /// The next byte; -1 when the peer closed, a read failed, the stop signal was raised or
  /// no whole frame arrived within the time-out: a peer that sends a byte now and then but
  /// never a frame is as gone as a silent one. Once -1, always -1.
  int readByte() override;
  /// A whole frame was read: the time-out starts again.
  void frameCompleted() override;

  enum class WriteResult {
    Written,  // the whole frame went out
    Dropped,  // nothing went out (the peer is not reading, or the socket failed): dropped
    Broken,   // only part went out: the stream is no longer framed and has been shut down
  };
  /// Writes `bytes` whole or not at all, without blocking.
  WriteResult write(std::span<const std::uint8_t> bytes);

  /// Ends both directions at once: the reader's next readByte gives -1.
  void shutdownBoth();
  /// Why the last readByte gave -1 ("closed by the peer", "no data for 10 s", ...).
  const std::string& endReason() const { return endReason_; }

 private:
  bool fill();

  int fd_;
  std::shared_ptr<StopSignal> stop_;
  int silenceMs_ = 10000;
  std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
  /// Bytes arrived since the last whole frame.
  bool partFrame_ = false;
  std::uint8_t buffer_[512]{};
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string endReason_;
  std::mutex writeMutex_;
};

/// A listening socket that accepts one peer.
class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  /// Listens on (address, port). False with `error` set when it cannot.
  bool open(const IpAddress& address, std::uint16_t port, std::string* error);
  /// Waits for a peer: null with `error` set when the signal was raised or accepting failed.
  std::unique_ptr<TcpStream> accept(const std::shared_ptr<StopSignal>& stop, std::string* error);
  /// Stops listening: a device connecting from now on is refused.
  void close();
  bool isOpen() const { return fd_ >= 0; }
  /// The port actually bound (useful when 0 asked for any).
  std::uint16_t boundPort() const;

 private:
  int fd_ = -1;
};

}  // namespace game
