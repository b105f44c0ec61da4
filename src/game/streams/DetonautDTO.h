// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/streams/GameInfo.h"

namespace game {

// One message as it goes on the wire. Gameplay builds it and publishes it on its role's
// send stream; the transport writes the first `len` bytes of `data` in one write.
struct DetonautDTO {
  // The code of a received frame. The sending constructors leave it 0: their code
  // travels inside `data`.
  GameInfo info{};
  // The whole frame: code byte, payload bytes, code byte.
  std::vector<std::uint8_t> data;
  std::int32_t len = 0;

  DetonautDTO() = default;
  /// A message without payload: the two bytes code, code.
  explicit DetonautDTO(GameInfo code);
  /// A message carrying `payload`. `length` is kept for the callers that pass one; the
  /// payload's own size decides what is framed.
  DetonautDTO(std::span<const std::uint8_t> payload, std::int32_t length, GameInfo code);
  /// The same for a text payload (ASCII, one byte per character).
  DetonautDTO(std::string_view payload, GameInfo code);

  /// The bytes between the two code bytes.
  std::string_view payload() const;
  /// False when the payload holds its own code byte: such a frame would be cut short
  /// by the receiver, so senders check before publishing.
  bool isWellFramed() const;

  bool operator==(const DetonautDTO&) const = default;
};

}  // namespace game
