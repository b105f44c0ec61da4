// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's handles on the device layer's sockets: a listening service, a socket to or from
// one device, and its two byte streams. Each forwards to the device layer; none fails by
// throwing when made: callers ask isCreate() first. Reads and writes on a live stream do
// throw BluetoothStreamError when the connection fails, which ends it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/bluetooth/DeviceBackend.h"

namespace game {

class BluetoothStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Bytes from the peer.
class InputStream {
 public:
  /// `silence`: how long the peer may go without sending a whole frame before the
  /// connection counts as lost (zero: no limit).
  InputStream(std::shared_ptr<engine::bluetooth::RfcommStream> stream, std::chrono::milliseconds silence);
  bool isCreate() const { return stream_ != nullptr; }
  /// The next byte (0 to 255), or -1 at the end of the stream. Throws BluetoothStreamError
  /// when the read fails or no whole frame came within the silence: a peer that sends a
  /// byte now and then but never a frame is as gone as a silent one.
  int read();
  /// A whole frame was read: the silence starts again.
  void frameCompleted();
  /// Another silence, counted from now.
  void setSilence(std::chrono::milliseconds silence);
  void close();

 private:
  std::shared_ptr<engine::bluetooth::RfcommStream> stream_;
  std::chrono::milliseconds silence_;
  std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
  bool partFrame_ = false;
};

/// Bytes to the peer.
class OutputStream {
 public:
  OutputStream(std::shared_ptr<engine::bluetooth::RfcommStream> stream, std::chrono::milliseconds timeout);
  bool isCreate() const { return stream_ != nullptr; }
  /// Writes all of `bytes` as one piece; throws BluetoothStreamError when it cannot.
  void write(std::span<const std::uint8_t> bytes);
  void close();

 private:
  std::shared_ptr<engine::bluetooth::RfcommStream> stream_;
  std::chrono::milliseconds timeout_;
};

/// A socket to one device (the joining side), or one accepted by a service (the host).
class BluetoothSocket {
 public:
  /// An invalid socket, saying why.
  explicit BluetoothSocket(std::string error);
  /// An accepted, connected socket.
  explicit BluetoothSocket(std::shared_ptr<engine::bluetooth::RfcommStream> stream);
  /// A socket to `device`, connected later by connect().
  BluetoothSocket(std::shared_ptr<engine::bluetooth::DeviceBackend> backend, engine::bluetooth::Device device,
                  std::string uuid, std::shared_ptr<engine::bluetooth::RfcommStream> stream);

  bool isCreate() const { return stream_ != nullptr; }
  /// Blocks until connected (true) or refused, unreachable or closed (false).
  bool connect();
  std::shared_ptr<InputStream> getInputStream(std::chrono::milliseconds silence) const;
  std::shared_ptr<OutputStream> getOutputStream(std::chrono::milliseconds timeout) const;
  void close();
  std::string error() const { return error_; }

 private:
  std::shared_ptr<engine::bluetooth::DeviceBackend> backend_;
  engine::bluetooth::Device device_;
  std::string uuid_;
  std::shared_ptr<engine::bluetooth::RfcommStream> stream_;
  std::string error_;
};

/// The host's listening service (the name is the device layer's, kept as the game has it).
class BluetoothServerSocket {
 public:
  explicit BluetoothServerSocket(std::shared_ptr<engine::bluetooth::RfcommListener> listener,
                                 std::string error = {});
  bool isCreate() const { return listener_ != nullptr; }
  /// Blocks until a peer connects. After close() (or a failure) the socket returned is
  /// invalid.
  std::shared_ptr<BluetoothSocket> accept();
  /// Why creating the service failed.
  std::string showError() const { return error_; }
  void close();

 private:
  std::shared_ptr<engine::bluetooth::RfcommListener> listener_;
  std::string error_;
};

}  // namespace game
