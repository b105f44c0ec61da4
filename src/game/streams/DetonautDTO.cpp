// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/streams/DetonautDTO.h"

#include <algorithm>

namespace game {

// Builds and checks message frames, in which the same code byte stands before and after the
// payload.
DetonautDTO::DetonautDTO(GameInfo code) : data{frameByte(code), frameByte(code)}, len(2) {}

// The text "ab" sent as MAP becomes '?', 'a', 'b', '?', with len 4.
DetonautDTO::DetonautDTO(std::span<const std::uint8_t> payload, std::int32_t /*length*/, GameInfo code) {
  data.reserve(payload.size() + 2);
  data.push_back(frameByte(code));
  data.insert(data.end(), payload.begin(), payload.end());
  data.push_back(frameByte(code));
  len = static_cast<std::int32_t>(data.size());
}

DetonautDTO::DetonautDTO(std::string_view payload, GameInfo code)
    : DetonautDTO(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(payload.data()),
                                                payload.size()),
                  static_cast<std::int32_t>(payload.size()), code) {}

std::string_view DetonautDTO::payload() const {
  // Without this check the unsigned size - 2 would wrap around. The returned view points into data
  // and is valid only while data is unchanged.
  if (data.size() < 2) return {};
  return {reinterpret_cast<const char*>(data.data()) + 1, data.size() - 2};
}

bool DetonautDTO::isWellFramed() const {
  if (data.size() < 2 || data.front() != data.back()) return false;
  const std::uint8_t code = data.front();
  // The search leaves out both code bytes; reaching the last byte means no match.
  return std::find(data.begin() + 1, data.end() - 1, code) == data.end() - 1;
}

}  // namespace game
