// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces the game's cues and music are built from again and again: a seeded burst of
// raw noise (hits, hisses, crackles, drums) and a noise roar whose low-pass sweeps across
// it (blasts, flames).
#include <cstdint>

#include "engine/audio/Synth.h"

namespace game::content::sound {

/// One-pole filters on a tone; 0 leaves that side open.
struct Filter {
  float lowpass = 0.0f;
  float highpass = 0.0f;
};

/// Raw white noise for `hold` seconds at `level`, shaped by `envelope`, from its own
/// `seed` so two bursts of a cue differ.
engine::synth::Tone noiseBurst(float hold, float level, const engine::synth::Envelope& envelope,
                               std::uint32_t seed = 1, Filter filter = {});

/// `tone` with a vibrato of `depth` (a fraction of the pitch) at `rate` Hz, setting in
/// `delay` seconds into the tone.
engine::synth::Tone withVibrato(engine::synth::Tone tone, float depth, float rate, float delay = 0.0f);

/// A noise roar whose low-pass moves from `fromHz` to `toHz` across it (falling for a
/// boom, rising for a flame catching), in a buffer of its own: mixed into a cue, the
/// sweep filters the roar alone.
engine::synth::Buffer sweptRoar(float hold, float level, const engine::synth::Envelope& envelope,
                                std::uint32_t seed, float fromHz, float toHz);

}  // namespace game::content::sound
