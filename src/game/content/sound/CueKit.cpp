// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/CueKit.h"

namespace game::content::sound {

namespace synth = engine::synth;

synth::Tone noiseBurst(float hold, float level, const synth::Envelope& envelope, std::uint32_t seed,
                       Filter filter) {
  // The noise wave draws a new value every sample whatever the pitch; the pitch given is
  // the sample rate only so the tone reads as raw noise.
  synth::Tone t =
      synth::voice(synth::Wave::Noise, static_cast<float>(synth::kSampleRate), 0, hold, level, envelope);
  t.seed = seed;
  t.lowpass = filter.lowpass;
  t.highpass = filter.highpass;
  return t;
}

synth::Tone withVibrato(synth::Tone tone, float depth, float rate, float delay) {
  tone.vibratoDepth = depth;
  tone.vibratoRate = rate;
  tone.vibratoDelay = delay;
  return tone;
}

synth::Buffer sweptRoar(float hold, float level, const synth::Envelope& envelope, std::uint32_t seed,
                        float fromHz, float toHz) {
  synth::Buffer roar;
  synth::addTone(roar, 0, noiseBurst(hold, level, envelope, seed));
  synth::sweepLowpass(roar, fromHz, toHz);
  return roar;
}

}  // namespace game::content::sound
