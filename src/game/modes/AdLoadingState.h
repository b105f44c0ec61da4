// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace game {

// Where the level's rewarded advertisement stands: still loading, loaded, or failed.
enum class AdLoadingState : std::int32_t { LOADING = 0, LOAD = 1, FAIL = 2 };

}  // namespace game
