/*
 * Numbers the on-screen control types and checks raw integers before a cast.
 */
#pragma once
#include <cstdint>

namespace game {

enum class ControllerType : std::int32_t { JOYSTIC = 0, BUTTONS = 1 };

constexpr bool isControllerType(std::int32_t value) { return value == 0 || value == 1; }

}  // namespace game
