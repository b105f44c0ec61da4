// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/FrameReceiver.h"

#include <string>
#include <utility>

#include "game/multiplayer/WireLog.h"

namespace game {

// Turns received bytes into frames with a small state machine: outside a frame the next byte
// becomes the code, inside one bytes are payload until that code comes again. run() pulls bytes
// from a source, feed() advances the state and startFrame() resets it. A payload therefore cannot
// contain its own code byte.
FrameReceiver::FrameReceiver(std::size_t bufferSize, Decoder decoder)
    : buffer_(bufferSize), decoder_(std::move(decoder)) {}

void FrameReceiver::startFrame() {
  length_ = 0;
  hasCode_ = false;
  overflowed_ = false;
  droppedBytes_ = 0;
}

void FrameReceiver::feed(std::uint8_t byte) {
  if (!hasCode_) {
    code_ = byte;
    hasCode_ = true;
    return;
  }
  // With code 7, the bytes 7 65 66 7 give the decoder length 2, and 7 7 gives length 0.
  if (byte == code_) {
    if (overflowed_) {
      WireLog::write("dropped frame with code " + std::to_string(code_) + ": payload of " +
                     std::to_string(length_ + droppedBytes_) + " bytes exceeds the " +
                     std::to_string(buffer_.size()) + "-byte receive buffer");
    } else if (decoder_) {
      decoder_(std::span<const std::uint8_t>(buffer_), static_cast<int>(length_),
               static_cast<GameInfo>(code_));
    }
    startFrame();
    return;
  }
  if (length_ < buffer_.size()) {
    buffer_[length_++] = byte;
  } else {
    overflowed_ = true;
    // Counted for the log line: 6 payload bytes into a 4-byte buffer store 4, drop 2 and report 6.
    ++droppedBytes_;
  }
}

void FrameReceiver::feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) feed(byte);
}

void FrameReceiver::run(ByteSource& source) {
  while (true) {
    const int byte = source.readByte();
    if (byte < 0 || byte > 255) return;
    // Worked out before feed(), which clears hasCode_ on the closing byte.
    const bool closing = hasCode_ && byte == code_;
    feed(static_cast<std::uint8_t>(byte));
    if (closing) source.frameCompleted();
  }
}

}  // namespace game
