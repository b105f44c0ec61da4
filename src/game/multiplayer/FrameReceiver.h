// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/multiplayer/ByteSource.h"
#include "game/streams/GameInfo.h"

namespace game {

// Splits a byte stream into frames (code byte, payload, the same code byte) and hands
// each complete payload to a decoder. One receiver lives for one connection and reuses
// its buffer; bytes may arrive in any chunks.
//
// A payload longer than the buffer is not a frame any sender writes: its bytes are
// skipped up to the closing code byte, the frame is dropped with a log line, and the
// next frame decodes normally. Nothing is ever written past the buffer.
class FrameReceiver {
 public:
  /// Called with the buffer, the payload length (never more than the buffer) and the code.
  using Decoder = std::function<void(std::span<const std::uint8_t> buffer, int length, GameInfo code)>;

  FrameReceiver(std::size_t bufferSize, Decoder decoder);

  /// Takes one received byte; completes and decodes a frame when it is the closing code.
  void feed(std::uint8_t byte);
  /// Takes a run of received bytes.
  void feed(std::span<const std::uint8_t> bytes);
  /// Reads `source` until it ends (-1) and feeds every byte. Runs on the connection thread.
  void run(ByteSource& source);

  /// True between a frame's opening code byte and its closing one.
  bool insideFrame() const { return hasCode_; }
  std::size_t bufferSize() const { return buffer_.size(); }

 private:
  void startFrame();

  std::vector<std::uint8_t> buffer_;
  Decoder decoder_;
  std::size_t length_ = 0;
  std::uint8_t code_ = 0;
  bool hasCode_ = false;
  bool overflowed_ = false;
  std::size_t droppedBytes_ = 0;
};

}  // namespace game
