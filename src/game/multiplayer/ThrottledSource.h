// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of a connection, read no faster than the main thread takes what they carry.
// Decoded messages reach gameplay through the main-thread queue; a peer that floods the
// connection would otherwise grow that queue without bound and stall the frame that
// drains it. Past a backlog the reading waits, and the transport's own flow control (TCP's,
// or the socket buffer of a Bluetooth link) then holds the peer back.
#include <cstddef>
#include <functional>

#include "game/multiplayer/ByteSource.h"

namespace game {

class ThrottledSource : public ByteSource {
 public:
  /// Work items waiting for the main thread above which reading pauses.
  static constexpr std::size_t kMaxBacklog = 20000;

  /// `stopped` tells a wait for the main thread that the connection is being closed.
  ThrottledSource(ByteSource& inner, std::function<bool()> stopped)
      : inner_(inner), stopped_(std::move(stopped)) {}

  int readByte() override;
  void frameCompleted() override { inner_.frameCompleted(); }

 private:
  ByteSource& inner_;
  std::function<bool()> stopped_;
  std::size_t sinceCheck_ = 0;
};

}  // namespace game
