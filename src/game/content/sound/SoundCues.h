// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound effects, each made by a short recipe of synthesiser voices.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::content::sound {

struct Cue {
  /// Name under "Sounds/".
  std::string_view name;
  engine::AudioClip (*make)();
};

/// Every effect, in no particular order.
const std::vector<Cue>& cues();

}  // namespace game::content::sound
