// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {

// Where the receive loop gets its bytes: a TCP socket, a Bluetooth socket or a test.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// The next byte (0 to 255), blocking until one arrives; -1 when the stream has ended
  /// or the read failed, after which the connection is over.
  virtual int readByte() = 0;
  /// The receive loop read a whole frame. A source that gives up on a connection which
  /// sends no whole frame in time starts counting again from here.
  virtual void frameCompleted() {}
};

}  // namespace game
