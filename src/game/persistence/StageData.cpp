// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/StageData.h"

#include <utility>

namespace game {

// Takes the name by value and moves it in, sparing a second copy.
StageData::StageData(std::int32_t buildIndex_, std::string name_)
    : buildIndex(buildIndex_), name(std::move(name_)) {}

}  // namespace game
