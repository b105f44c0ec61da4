#include "game/content/sound/SoundCues.h"

#include <cmath>
#include <string>

#include "game/content/sound/Synth.h"

namespace game::content::sound {
namespace {

Voice voice(Wave wave, float from, float to, float hold, float gain, Adsr env) {
  Voice v;
  v.wave = wave;
  v.from = from;
  v.to = to;
  v.hold = hold;
  v.gain = gain;
  v.env = env;
  return v;
}

// A deep boom: a falling noise roar, a sub thump and a few crackles, in a small room.
engine::AudioClip bombExplosion() {
  Buffer roar;
  Voice n = voice(Wave::Noise, 22050.0f, 0, 0.35f, 0.9f, {0.002f, 0.3f, 0.5f, 0.7f});
  n.seed = 11;
  addVoice(roar, 0, n);
  sweepLowpass(roar, 4200.0f, 160.0f);
  Buffer out;
  addBuffer(out, roar, 0);
  addVoice(out, 0, voice(Wave::Sine, 95.0f, 32.0f, 0.35f, 0.9f, {0.002f, 0.25f, 0.4f, 0.4f}));
  addVoice(out, 0, voice(Wave::Triangle, 60.0f, 40.0f, 0.2f, 0.4f, {0.002f, 0.2f, 0.2f, 0.3f}));
  for (int i = 0; i < 7; ++i) {
    Voice crack = voice(Wave::Noise, 22050.0f, 0, 0.01f, 0.35f - i * 0.04f, {0.0005f, 0.01f, 0.0f, 0.02f});
    crack.highpass = 1500.0f;
    crack.seed = static_cast<std::uint32_t>(40 + i);
    addVoice(out, 0.08f + i * 0.09f + (i % 3) * 0.02f, crack);
  }
  reverb(out, 0.6f, 0.4f, 0.2f);
  return toClip("Bomb Explosion", out, 0.9f);
}

// A soft thunk as the bomb meets the floor, and the fuse catching.
engine::AudioClip bombPlant() {
  Buffer out;
  addVoice(out, 0, voice(Wave::Sine, 240.0f, 110.0f, 0.06f, 0.8f, {0.001f, 0.06f, 0.0f, 0.04f}));
  Voice tap = voice(Wave::Noise, 22050.0f, 0, 0.01f, 0.3f, {0.0005f, 0.01f, 0.0f, 0.01f});
  tap.lowpass = 3000.0f;
  addVoice(out, 0, tap);
  Voice hiss = voice(Wave::Noise, 22050.0f, 0, 0.08f, 0.12f, {0.01f, 0.05f, 0.4f, 0.04f});
  hiss.highpass = 5000.0f;
  hiss.seed = 5;
  addVoice(out, 0.04f, hiss);
  return toClip("Bomb Plant", out, 0.7f);
}

// A yelp sliding down, then a sad three-note sigh.
engine::AudioClip playerDeath() {
  Buffer out;
  Voice yelp = voice(Wave::Square, 880.0f, 220.0f, 0.35f, 0.3f, {0.002f, 0.05f, 0.8f, 0.05f});
  yelp.duty = 0.25f;
  yelp.vibratoDepth = 0.05f;
  yelp.vibratoRate = 18.0f;
  addVoice(out, 0, yelp);
  const char* sigh[] = {"G4", "F#4", "F4", "E4"};
  for (int i = 0; i < 4; ++i) {
    Voice v =
        voice(Wave::Square, noteHz(sigh[i]), 0, i == 3 ? 0.45f : 0.16f, 0.22f, {0.005f, 0.08f, 0.6f, 0.12f});
    v.duty = 0.5f;
    v.lowpass = 2500.0f;
    if (i == 3) v.vibratoDepth = 0.02f, v.vibratoDelay = 0.1f, v.vibratoRate = 5.0f;
    addVoice(out, 0.45f + i * 0.2f, v);
  }
  reverb(out, 0.6f, 0.4f, 0.2f);
  return toClip("Player Death", out, 0.8f);
}

// A shimmering climb and a whoosh: through the portal.
engine::AudioClip passThePortal() {
  Buffer out;
  const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
  for (int i = 0; i < 7; ++i) {
    Voice v = voice(Wave::Triangle, noteHz(notes[i]), 0, 0.12f, 0.35f, {0.003f, 0.1f, 0.3f, 0.25f});
    v.vibratoDepth = 0.01f;
    v.vibratoRate = 7.0f;
    addVoice(out, i * 0.09f, v);
    Voice sparkle =
        voice(Wave::Square, noteHz(notes[i]) * 2.0f, 0, 0.04f, 0.06f, {0.001f, 0.04f, 0.0f, 0.05f});
    sparkle.duty = 0.125f;
    addVoice(out, i * 0.09f + 0.045f, sparkle);
  }
  Voice whoosh = voice(Wave::Noise, 22050.0f, 0, 0.7f, 0.25f, {0.3f, 0.3f, 0.5f, 0.4f});
  whoosh.seed = 21;
  Buffer air;
  addVoice(air, 0, whoosh);
  sweepLowpass(air, 300.0f, 5000.0f);
  addBuffer(out, air, 0.15f);
  echo(out, 0.12f, 0.35f, 0.5f);
  reverb(out, 0.7f, 0.3f, 0.3f);
  return toClip("Pass The Portal", out, 0.8f);
}

// A quick bright arpeggio with a twinkle on top.
engine::AudioClip getPowerUp() {
  Buffer out;
  const char* notes[] = {"C6", "E6", "G6", "C7", "G6", "C7"};
  for (int i = 0; i < 6; ++i) {
    Voice v = voice(Wave::Square, noteHz(notes[i]), 0, 0.045f, 0.25f, {0.002f, 0.03f, 0.6f, 0.04f});
    v.duty = 0.25f;
    addVoice(out, i * 0.05f, v);
  }
  addVoice(out, 0.3f, voice(Wave::Sine, noteHz("E7"), 0, 0.05f, 0.15f, {0.002f, 0.05f, 0.3f, 0.15f}));
  echo(out, 0.09f, 0.3f, 0.35f);
  return toClip("Get PowerUp", out, 0.75f);
}

engine::AudioClip menuMove() {
  Buffer out;
  Voice v = voice(Wave::Square, 990.0f, 0, 0.025f, 0.3f, {0.001f, 0.02f, 0.3f, 0.02f});
  v.duty = 0.25f;
  addVoice(out, 0, v);
  return toClip("Menu Move", out, 0.5f);
}

engine::AudioClip menuSelect() {
  Buffer out;
  Voice a = voice(Wave::Square, noteHz("E6"), 0, 0.05f, 0.3f, {0.001f, 0.03f, 0.5f, 0.03f});
  a.duty = 0.25f;
  Voice b = a;
  b.from = noteHz("B6");
  b.hold = 0.09f;
  b.env.release = 0.08f;
  addVoice(out, 0, a);
  addVoice(out, 0.06f, b);
  echo(out, 0.07f, 0.25f, 0.3f);
  return toClip("Menu Select", out, 0.6f);
}

// The classic two-note ding.
engine::AudioClip coin() {
  Buffer out;
  Voice a = voice(Wave::Square, noteHz("B5"), 0, 0.06f, 0.25f, {0.001f, 0.02f, 0.8f, 0.01f});
  a.duty = 0.5f;
  Voice b = voice(Wave::Square, noteHz("E6"), 0, 0.05f, 0.25f, {0.001f, 0.05f, 0.7f, 0.3f});
  b.duty = 0.5f;
  addVoice(out, 0, a);
  addVoice(out, 0.07f, b);
  return toClip("Coin", out, 0.6f);
}

// A harsh buzz that drops: ouch.
engine::AudioClip heroHit() {
  Buffer out;
  Voice buzz = voice(Wave::Square, 420.0f, 140.0f, 0.18f, 0.3f, {0.001f, 0.05f, 0.7f, 0.08f});
  buzz.duty = 0.35f;
  buzz.vibratoDepth = 0.08f;
  buzz.vibratoRate = 30.0f;
  addVoice(out, 0, buzz);
  Voice crunch = voice(Wave::Noise, 4000.0f, 800.0f, 0.08f, 0.35f, {0.001f, 0.06f, 0.3f, 0.05f});
  crunch.seed = 9;
  addVoice(out, 0, crunch);
  return toClip("Hero Hit", out, 0.8f);
}

// A metallic clang: inharmonic partials ringing down.
engine::AudioClip bossHit() {
  Buffer out;
  const float partials[] = {310.0f, 487.0f, 742.0f, 1130.0f};
  for (int i = 0; i < 4; ++i)
    addVoice(out, 0,
             voice(Wave::Sine, partials[i], partials[i] * 0.97f, 0.02f, 0.4f / (1 + i * 0.5f),
                   {0.001f, 0.3f - i * 0.05f, 0.0f, 0.1f}));
  Voice knock = voice(Wave::Noise, 22050.0f, 0, 0.02f, 0.5f, {0.0005f, 0.03f, 0.0f, 0.03f});
  knock.lowpass = 3500.0f;
  knock.seed = 13;
  addVoice(out, 0, knock);
  addVoice(out, 0, voice(Wave::Square, 160.0f, 90.0f, 0.08f, 0.15f, {0.001f, 0.08f, 0.0f, 0.05f}));
  reverb(out, 0.5f, 0.4f, 0.15f);
  return toClip("Boss Hit", out, 0.85f);
}

engine::AudioClip wheelTick() {
  Buffer out;
  Voice click = voice(Wave::Noise, 22050.0f, 0, 0.004f, 0.5f, {0.0003f, 0.006f, 0.0f, 0.006f});
  click.highpass = 2500.0f;
  click.seed = 3;
  addVoice(out, 0, click);
  addVoice(out, 0, voice(Wave::Sine, 2100.0f, 1800.0f, 0.01f, 0.25f, {0.0005f, 0.015f, 0.0f, 0.01f}));
  return toClip("Wheel Tick", out, 0.5f);
}

}  // namespace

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
