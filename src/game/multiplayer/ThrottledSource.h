#pragma once
// The bytes of a connection, read no faster than the main thread takes what they carry.
// Decoded messages reach gameplay through the main-thread queue; a peer that floods the
// connection would otherwise grow that queue without bound and stall the frame that
// drains it. Past a backlog the reading waits, and TCP's own flow control then holds the
// peer back.
#include <cstddef>

#include "game/multiplayer/ByteSource.h"
#include "game/multiplayer/TcpSocket.h"

namespace game {

class ThrottledSource : public ByteSource {
 public:
  /// Work items waiting for the main thread above which reading pauses.
  static constexpr std::size_t kMaxBacklog = 20000;

  ThrottledSource(ByteSource& inner, const StopSignal& stop) : inner_(inner), stop_(stop) {}

  int readByte() override;

 private:
  ByteSource& inner_;
  const StopSignal& stop_;
  std::size_t sinceCheck_ = 0;
};

}  // namespace game
