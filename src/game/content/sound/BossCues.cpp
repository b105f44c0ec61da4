// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/BossCues.h"

#include "engine/audio/Synth.h"
#include "game/content/sound/CueKit.h"

namespace game::content::sound {
namespace {

namespace synth = engine::synth;

// A wet blip rising, as a bubble leaves the boss's mouth.
engine::AudioClip bubble() {
  // The buffer starts empty and belongs to this call alone, so the recipe can run again and build
  // the same layers from scratch.
  synth::Buffer out;
  // The wobble is a fraction of the pitch: 0.04 of the 260 Hz start is about 10 Hz. At 40 Hz it
  // makes 0.09 * 40 = 3.6 swings within the hold.
  synth::Tone blip =
      withVibrato(synth::voice(synth::Wave::Sine, 260.0f, 900.0f, 0.09f, 0.5f, {0.003f, 0.06f, 0.3f, 0.05f}),
                  0.04f, 40.0f);
  synth::addTone(out, 0, blip);
  // Starts at 0.07 s, while the first blip is still held (to 0.09 s), so the two run together
  // instead of sounding like separate notes.
  synth::addTone(
      out, 0.07f,
      synth::voice(synth::Wave::Sine, 700.0f, 1300.0f, 0.04f, 0.25f, {0.002f, 0.03f, 0.0f, 0.03f}));
  // Works on what is already in the buffer, so it has to follow both blips; a tone added after it
  // would stay dry.
  synth::reverb(out, 0.3f, 0.5f, 0.15f);
  return synth::toClip(out, 0.6f, "Boss Bubble");
}

// A short bright pop and a spray of droplets.
engine::AudioClip pop() {
  synth::Buffer out;
  // Only the high-pass is named, so the low-pass keeps its default of 0 and the top stays open.
  synth::addTone(out, 0, noiseBurst(0.01f, 0.6f, {0.0005f, 0.02f, 0.0f, 0.02f}, 21, {.highpass = 1800.0f}));
  synth::addTone(
      out, 0, synth::voice(synth::Wave::Sine, 1200.0f, 400.0f, 0.05f, 0.35f, {0.001f, 0.05f, 0.0f, 0.03f}));
  // Droplets start at 0.04, 0.075, 0.11 and 0.145 s from 1800, 2060, 2320 and 2580 Hz. With a
  // shared target of 2400 Hz, the first three rise and the last falls.
  for (int i = 0; i < 4; ++i)
    synth::addTone(out, 0.04f + i * 0.035f,
                   synth::voice(synth::Wave::Sine, 1800.0f + i * 260.0f, 2400.0f, 0.015f, 0.12f,
                                {0.001f, 0.015f, 0.0f, 0.01f}));
  return synth::toClip(out, 0.6f, "Boss Pop");
}

// A humming shield: two detuned saws swelling, with a shimmer on top.
engine::AudioClip shield() {
  synth::Buffer out;
  // The pair beats 1.7 Hz apart at the start. Both glide to 1.5 times their pitch, so the gap
  // widens to about 2.55 Hz (165 against 167.55).
  for (float f : {110.0f, 111.7f}) {
    synth::Tone hum = synth::voice(synth::Wave::Saw, f, f * 1.5f, 0.35f, 0.22f, {0.08f, 0.1f, 0.8f, 0.2f});
    hum.lowpass = 1400.0f;
    synth::addTone(out, 0, hum);
  }
  synth::Tone shimmer =
      withVibrato(synth::voice(synth::Wave::Sine, 1320.0f, 1760.0f, 0.35f, 0.12f, {0.1f, 0.1f, 0.6f, 0.2f}),
                  0.02f, 11.0f);
  synth::addTone(out, 0, shimmer);
  synth::reverb(out, 0.5f, 0.3f, 0.25f);
  return synth::toClip(out, 0.6f, "Boss Shield");
}

// A whoosh of flame catching along four arms.
engine::AudioClip fire() {
  synth::Buffer out;
  // The roar comes in its own buffer, already filtered, so its 600 to 3600 Hz sweep leaves the
  // rumble and crackles below untouched.
  synth::addBuffer(out, sweptRoar(0.5f, 0.7f, {0.04f, 0.2f, 0.6f, 0.25f}, 31, 600.0f, 3600.0f), 0);
  synth::addTone(out, 0,
                 synth::voice(synth::Wave::Triangle, 70.0f, 55.0f, 0.4f, 0.4f, {0.02f, 0.2f, 0.5f, 0.2f}));
  // Crackles fall from 0.1 to 0.45 s, inside the roar's 0.5 s hold. Seeds 60 to 65 keep them from
  // being one repeated click.
  for (int i = 0; i < 6; ++i) {
    synth::addTone(out, 0.1f + i * 0.07f,
                   noiseBurst(0.006f, 0.25f, {0.0005f, 0.006f, 0.0f, 0.01f},
                              static_cast<std::uint32_t>(60 + i), {.highpass = 3000.0f}));
  }
  return synth::toClip(out, 0.75f, "Boss Fire");
}

// Vanishing: a falling, wavering sweep into nothing, and a chime where it went.
engine::AudioClip teleport() {
  synth::Buffer out;
  synth::Tone sweep =
      withVibrato(synth::voice(synth::Wave::Square, 1200.0f, 180.0f, 0.4f, 0.18f, {0.005f, 0.1f, 0.7f, 0.1f}),
                  0.06f, 24.0f);
  // Duty and low-pass are fields of the tone, so they must be set before it is added.
  sweep.duty = 0.3f;
  sweep.lowpass = 3000.0f;
  synth::addTone(out, 0, sweep);
  for (int i = 0; i < 3; ++i)
    synth::addTone(out, 0.35f + i * 0.06f,
                   synth::voice(synth::Wave::Sine,
                                synth::noteFrequency(i == 0   ? "E6"
                                                     : i == 1 ? "B5"
                                                              : "G#5"),
                                0, 0.05f, 0.15f, {0.002f, 0.08f, 0.0f, 0.15f}));
  // The 0.12 s delay is two chime steps, so the first repeat of E6 (0.35 s) lands on G#5 at 0.47
  // s.
  synth::echo(out, 0.12f, 0.3f, 0.3f);
  return synth::toClip(out, 0.65f, "Boss Teleport");
}

// Turning to fire: a rising roar with a growl under it, then four quick spits.
engine::AudioClip spirit() {
  synth::Buffer out;
  synth::addBuffer(out, sweptRoar(0.35f, 0.6f, {0.1f, 0.1f, 0.7f, 0.15f}, 41, 300.0f, 4000.0f), 0);
  synth::Tone growl = synth::voice(synth::Wave::Saw, 80.0f, 140.0f, 0.35f, 0.25f, {0.05f, 0.1f, 0.7f, 0.1f});
  growl.lowpass = 800.0f;
  synth::addTone(out, 0, growl);
  // The spits begin at 0.4 s, once the roar's 0.35 s hold is over; each 0.04 s hold ends before
  // the next starts 0.05 s later.
  for (int i = 0; i < 4; ++i) {
    synth::addTone(out, 0.4f + i * 0.05f,
                   noiseBurst(0.04f, 0.4f, {0.001f, 0.04f, 0.0f, 0.04f}, static_cast<std::uint32_t>(70 + i),
                              {.lowpass = 5000.0f}));
  }
  synth::reverb(out, 0.5f, 0.4f, 0.2f);
  return synth::toClip(out, 0.75f, "Boss Spirit");
}

}  // namespace

const std::vector<Cue>& bossCues() {
  // The table holds the recipes, not their sound: a caller runs one through the cue's make. The
  // name follows "Sounds/" in the registered path, so renaming a cue changes its lookup key.
  static const std::vector<Cue> c{
      {"Boss Bubble", bubble}, {"Boss Pop", pop},           {"Boss Shield", shield},
      {"Boss Fire", fire},     {"Boss Teleport", teleport}, {"Boss Spirit", spirit},
  };
  return c;
}

}  // namespace game::content::sound
