// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "game/multiplayer/BluetoothSockets.h"
#include "game/multiplayer/ByteSource.h"

namespace game {

// Feeds the shared receive loop from a Bluetooth input stream, and remembers whether the
// stream ended (-1) or failed, which the transports log differently.
class StreamByteSource final : public ByteSource {
 public:
  explicit StreamByteSource(InputStream& stream) : stream_(stream) {}

  int readByte() override {
    try {
      return stream_.read();
    } catch (const BluetoothStreamError& e) {
      failure_ = e.what();
      failed_ = true;
      return -1;
    }
  }

  void frameCompleted() override { stream_.frameCompleted(); }

  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  InputStream& stream_;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace game
