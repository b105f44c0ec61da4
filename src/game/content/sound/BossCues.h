// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bosses' own sound cues, played on each boss's audio source:
//   Boss Bubble    Baburuzu drops a bubble      Boss Pop       a bubble bursts
//   Boss Shield    a force field goes up        Boss Fire      a cross of fire flares
//   Boss Teleport  WrapMan or BlackDetonaut vanishes
//   Boss Spirit    EvilDetonaut turns to fire and throws its fireballs
// ("Boss Hit", the clang of a hit that lands, is among the common cues.)
#include <vector>

#include "game/content/sound/SoundCues.h"

namespace game::content::sound {

const std::vector<Cue>& bossCues();

}  // namespace game::content::sound
