// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/SoundCues.h"

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "game/content/sound/CueKit.h"

namespace game::content::sound {
namespace {

namespace synth = engine::synth;

// A deep boom: a falling noise roar, a sub thump and a few crackles, in a small room.
engine::AudioClip bombExplosion() {
  synth::Buffer out;
  synth::addBuffer(out, sweptRoar(0.35f, 0.9f, {0.002f, 0.3f, 0.5f, 0.7f}, 11, 4200.0f, 160.0f), 0);
  synth::addTone(out, 0,
                 synth::voice(synth::Wave::Sine, 95.0f, 32.0f, 0.35f, 0.9f, {0.002f, 0.25f, 0.4f, 0.4f}));
  synth::addTone(out, 0,
                 synth::voice(synth::Wave::Triangle, 60.0f, 40.0f, 0.2f, 0.4f, {0.002f, 0.2f, 0.2f, 0.3f}));
  // The i % 3 term makes the spacing uneven, so the crackles don't tick like a clock: they start
  // at 0.08, 0.19, 0.30, 0.35, 0.46, 0.57 and 0.62. Each is 0.04 quieter than the one before, from
  // 0.35 down to 0.11; a tenth crackle would make the gain negative. Each gets its own seed (40 to
  // 46), so they are not copies of one burst.
  for (int i = 0; i < 7; ++i) {
    synth::addTone(out, 0.08f + i * 0.09f + (i % 3) * 0.02f,
                   noiseBurst(0.01f, 0.35f - i * 0.04f, {0.0005f, 0.01f, 0.0f, 0.02f},
                              static_cast<std::uint32_t>(40 + i), {.highpass = 1500.0f}));
  }
  // The room goes on last because it works on what is already in the buffer; a voice added after
  // this line would stay dry.
  synth::reverb(out, 0.6f, 0.4f, 0.2f);
  return synth::toClip(out, 0.9f, "Bomb Explosion");
}

// A soft thunk as the bomb meets the floor, and the fuse catching.
engine::AudioClip bombPlant() {
  synth::Buffer out;
  synth::addTone(out, 0,
                 synth::voice(synth::Wave::Sine, 240.0f, 110.0f, 0.06f, 0.8f, {0.001f, 0.06f, 0.0f, 0.04f}));
  synth::addTone(out, 0, noiseBurst(0.01f, 0.3f, {0.0005f, 0.01f, 0.0f, 0.01f}, 1, {.lowpass = 3000.0f}));
  // The hiss enters at 0.04, while the thunk is still held (0.06), so the two join without a gap.
  // Its high-pass at 5000 keeps it well above the thunk's 240 to 110 slide.
  synth::addTone(out, 0.04f, noiseBurst(0.08f, 0.12f, {0.01f, 0.05f, 0.4f, 0.04f}, 5, {.highpass = 5000.0f}));
  return synth::toClip(out, 0.7f, "Bomb Plant");
}

// A yelp sliding down, then a sad three-note sigh.
engine::AudioClip playerDeath() {
  synth::Buffer out;
  // Held for 0.35 with a 0.05 release, the yelp is over at 0.40, just before the first sigh note
  // at 0.45.
  synth::Tone yelp = withVibrato(
      synth::voice(synth::Wave::Square, 880.0f, 220.0f, 0.35f, 0.3f, {0.002f, 0.05f, 0.8f, 0.05f}), 0.05f,
      18.0f);
  yelp.duty = 0.25f;
  synth::addTone(out, 0, yelp);
  const char* sigh[] = {"G4", "F#4", "F4", "E4"};
  // Four notes, each a semitone below the last, start 0.2 apart at 0.45, 0.65, 0.85 and 1.05. The
  // first three last 0.16 plus a 0.12 release, so each overlaps the next by 0.08; the last is held
  // for 0.45.
  for (int i = 0; i < 4; ++i) {
    synth::Tone v = synth::voice(synth::Wave::Square, synth::noteFrequency(sigh[i]), 0,
                                 i == 3 ? 0.45f : 0.16f, 0.22f, {0.005f, 0.08f, 0.6f, 0.12f});
    v.duty = 0.5f;
    v.lowpass = 2500.0f;
    // The commas join three assignments into one statement, so all of them depend on the if: the
    // vibrato belongs to the long last note alone and sets in after 0.1.
    if (i == 3) v.vibratoDepth = 0.02f, v.vibratoDelay = 0.1f, v.vibratoRate = 5.0f;
    synth::addTone(out, 0.45f + i * 0.2f, v);
  }
  synth::reverb(out, 0.6f, 0.4f, 0.2f);
  return synth::toClip(out, 0.8f, "Player Death");
}

// A shimmering climb and a whoosh: through the portal.
engine::AudioClip passThePortal() {
  synth::Buffer out;
  const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
  // The notes climb two octaves of a C major chord, 0.09 apart. Each sounds for up to 0.12 + 0.25
  // = 0.37, so about four ring together and the climb blurs into a shimmer.
  for (int i = 0; i < 7; ++i) {
    synth::Tone v = withVibrato(synth::voice(synth::Wave::Triangle, synth::noteFrequency(notes[i]), 0, 0.12f,
                                             0.35f, {0.003f, 0.1f, 0.3f, 0.25f}),
                                0.01f, 7.0f);
    synth::addTone(out, i * 0.09f, v);
    // The sparkle is an octave above its note (twice the frequency) and half a step late (0.045),
    // which puts it in the gap between two notes.
    synth::Tone sparkle = synth::voice(synth::Wave::Square, synth::noteFrequency(notes[i]) * 2.0f, 0, 0.04f,
                                       0.06f, {0.001f, 0.04f, 0.0f, 0.05f});
    sparkle.duty = 0.125f;
    synth::addTone(out, i * 0.09f + 0.045f, sparkle);
  }
  // The sweep goes upwards here, 300 to 5000, where the explosion uses the same helper to fall. It
  // starts at 0.15, under the climb.
  synth::addBuffer(out, sweptRoar(0.7f, 0.25f, {0.3f, 0.3f, 0.5f, 0.4f}, 21, 300.0f, 5000.0f), 0.15f);
  // Echo comes before reverb, so the repeats are placed in the room as well; swapping them would
  // echo the room's tail instead.
  synth::echo(out, 0.12f, 0.35f, 0.5f);
  synth::reverb(out, 0.7f, 0.3f, 0.3f);
  return synth::toClip(out, 0.8f, "Pass The Portal");
}

// A quick bright arpeggio with a twinkle on top.
engine::AudioClip getPowerUp() {
  synth::Buffer out;
  const char* notes[] = {"C6", "E6", "G6", "C7", "G6", "C7"};
  // Steps of 0.05 are shorter than a note with its release (0.045 + 0.04), so neighbours overlap
  // slightly and the run stays smooth.
  for (int i = 0; i < 6; ++i) {
    synth::Tone v = synth::voice(synth::Wave::Square, synth::noteFrequency(notes[i]), 0, 0.045f, 0.25f,
                                 {0.002f, 0.03f, 0.6f, 0.04f});
    v.duty = 0.25f;
    synth::addTone(out, i * 0.05f, v);
  }
  // The twinkle starts at 0.3, the step after the sixth note (6 * 0.05), and tops the run's
  // highest note, C7. If the number of notes or the step changes, move this start too.
  synth::addTone(out, 0.3f,
                 synth::voice(synth::Wave::Sine, synth::noteFrequency("E7"), 0, 0.05f, 0.15f,
                              {0.002f, 0.05f, 0.3f, 0.15f}));
  synth::echo(out, 0.09f, 0.3f, 0.35f);
  return synth::toClip(out, 0.75f, "Get PowerUp");
}

// One dry blip of 0.025 plus a 0.02 release, short enough for fast scrolling. It is scaled to a
// peak of 0.5, level with the wheel tick and below the other cues.
engine::AudioClip menuMove() {
  synth::Buffer out;
  synth::Tone v = synth::voice(synth::Wave::Square, 990.0f, 0, 0.025f, 0.3f, {0.001f, 0.02f, 0.3f, 0.02f});
  v.duty = 0.25f;
  synth::addTone(out, 0, v);
  return synth::toClip(out, 0.5f, "Menu Move");
}

engine::AudioClip menuSelect() {
  synth::Buffer out;
  synth::Tone a = synth::voice(synth::Wave::Square, synth::noteFrequency("E6"), 0, 0.05f, 0.3f,
                               {0.001f, 0.03f, 0.5f, 0.03f});
  a.duty = 0.25f;
  // The copy is taken after the duty is set, so both notes share wave, gain and duty; just pitch,
  // length and release change. The second starts at 0.06, while the first is still fading (0.05 +
  // 0.03 = 0.08).
  synth::Tone b = a;
  b.frequency = synth::noteFrequency("B6");
  b.duration = 0.09f;
  b.envelope.release = 0.08f;
  synth::addTone(out, 0, a);
  synth::addTone(out, 0.06f, b);
  synth::echo(out, 0.07f, 0.25f, 0.3f);
  return synth::toClip(out, 0.6f, "Menu Select");
}

// The classic two-note ding.
engine::AudioClip coin() {
  synth::Buffer out;
  // Length and release add up to 0.07, exactly where the second note starts, so the two neither
  // overlap nor leave a gap. The second gets the long 0.3 release that makes the ding ring.
  synth::Tone a = synth::voice(synth::Wave::Square, synth::noteFrequency("B5"), 0, 0.06f, 0.25f,
                               {0.001f, 0.02f, 0.8f, 0.01f});
  a.duty = 0.5f;
  synth::Tone b = synth::voice(synth::Wave::Square, synth::noteFrequency("E6"), 0, 0.05f, 0.25f,
                               {0.001f, 0.05f, 0.7f, 0.3f});
  b.duty = 0.5f;
  synth::addTone(out, 0, a);
  synth::addTone(out, 0.07f, b);
  return synth::toClip(out, 0.6f, "Coin");
}

// A harsh buzz that drops: ouch.
engine::AudioClip heroHit() {
  synth::Buffer out;
  // At a rate of 30 the vibrato is too fast to be heard as a wobble and roughens the tone into a
  // buzz.
  synth::Tone buzz = withVibrato(
      synth::voice(synth::Wave::Square, 420.0f, 140.0f, 0.18f, 0.3f, {0.001f, 0.05f, 0.7f, 0.08f}), 0.08f,
      30.0f);
  buzz.duty = 0.35f;
  synth::addTone(out, 0, buzz);
  synth::Tone crunch =
      synth::voice(synth::Wave::Noise, 4000.0f, 800.0f, 0.08f, 0.35f, {0.001f, 0.06f, 0.3f, 0.05f});
  // The noise comes from a seeded generator, so a fixed seed gives the same crunch each time the
  // cue is made.
  crunch.seed = 9;
  synth::addTone(out, 0, crunch);
  return synth::toClip(out, 0.8f, "Hero Hit");
}

// A metallic clang: inharmonic partials ringing down.
engine::AudioClip bossHit() {
  synth::Buffer out;
  // The ratios to the first partial are about 1.57, 2.39 and 3.65. Whole multiples would fuse into
  // one musical note; these sound like struck metal.
  const float partials[] = {310.0f, 487.0f, 742.0f, 1130.0f};
  // Higher partials are quieter and decay faster: gains are 0.4, 0.27, 0.2 and 0.16, decays 0.3
  // down to 0.15. Each also sags by 3 percent, such as 310 to about 301.
  for (int i = 0; i < 4; ++i)
    synth::addTone(out, 0,
                   synth::voice(synth::Wave::Sine, partials[i], partials[i] * 0.97f, 0.02f,
                                0.4f / (1 + i * 0.5f), {0.001f, 0.3f - i * 0.05f, 0.0f, 0.1f}));
  synth::addTone(out, 0, noiseBurst(0.02f, 0.5f, {0.0005f, 0.03f, 0.0f, 0.03f}, 13, {.lowpass = 3500.0f}));
  synth::addTone(
      out, 0, synth::voice(synth::Wave::Square, 160.0f, 90.0f, 0.08f, 0.15f, {0.001f, 0.08f, 0.0f, 0.05f}));
  synth::reverb(out, 0.5f, 0.4f, 0.15f);
  return synth::toClip(out, 0.85f, "Boss Hit");
}

// A click of filtered noise with a tiny pitched ping, both over within about 0.02. No echo or
// reverb is added, so ticks in quick succession stay separate.
engine::AudioClip wheelTick() {
  synth::Buffer out;
  synth::addTone(out, 0, noiseBurst(0.004f, 0.5f, {0.0003f, 0.006f, 0.0f, 0.006f}, 3, {.highpass = 2500.0f}));
  synth::addTone(
      out, 0,
      synth::voice(synth::Wave::Sine, 2100.0f, 1800.0f, 0.01f, 0.25f, {0.0005f, 0.015f, 0.0f, 0.01f}));
  return synth::toClip(out, 0.5f, "Wheel Tick");
}

}  // namespace

// The table is built once, on the first call, and holds function pointers, so nothing is
// synthesised until a caller runs make(). A new effect needs a recipe above and a row here; the
// row's name repeats the one the recipe passes to toClip().
const std::vector<Cue>& cues() {
  static const std::vector<Cue> c{
      {"Bomb Explosion", bombExplosion},
      {"Bomb Plant", bombPlant},
      {"Player Death", playerDeath},
      {"Pass The Portal", passThePortal},
      {"Get PowerUp", getPowerUp},
      {"Menu Move", menuMove},
      {"Menu Select", menuSelect},
      {"Coin", coin},
      {"Hero Hit", heroHit},
      {"Boss Hit", bossHit},
      {"Wheel Tick", wheelTick},
  };
  return c;
}

}  // namespace game::content::sound
