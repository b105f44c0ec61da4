// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up entry of the game's sound. registerSounds() registers every effect and
// music loop (engine::AudioClip) in engine::Resources at once, as stand-ins made once per
// process when first needed or, with a sound device, by a background thread (effects
// ahead of need, a loop when first played; see engine::AudioClip::later), so start-up
// never waits for the synthesiser:
//   Sounds/<cue>     Bomb Explosion, Bomb Plant, Player Death, Pass The Portal,
//                    Get PowerUp, Menu Move, Menu Select, Coin, Hero Hit, Boss Hit, Wheel Tick,
//                    and the bosses' cues (BossCues.h)
//   Music/<track>    Campaign Music (the levels), Boss Music, Menu Music; seamless loops
//   Sounds/Campaign Music, Sounds/Boss Music   the same two level tracks, where the level's
//                    audio controller looks for them beside its other sounds
// The cue names are the level audio controller's child names. All clips are mono,
// 22050 Hz. Later calls (after engine::Resources::clear()) re-register the cache.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::content {

void registerSounds();

struct NamedClip {
  std::string path;
  std::shared_ptr<const engine::AudioClip> clip;
};
/// Every clip under its path (stand-ins: read a sound through AudioClip::ready()).
const std::vector<NamedClip>& soundBook();

/// Synthesises everything afresh (no cache); the benchmark measures this.
std::vector<NamedClip> synthesiseSounds();

}  // namespace game::content
