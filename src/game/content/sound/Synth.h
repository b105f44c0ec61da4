#pragma once
// The game's own small synthesiser, working in floats on a buffer that voices are
// added into: oscillators (sine, square with duty, triangle, saw, noise), ADSR
// envelopes, pitch slides, vibrato, one-pole filters, echo and a small room reverb.
// Everything is deterministic (noise has its own seeded generator), so the same
// build always makes the same sounds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::content::sound {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Times in seconds, sustain as a level 0..1. The release follows the held time.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

struct Voice {
  Wave wave = Wave::Square;
  /// Pitch at the start and at the end of the held time (Hz); an exponential slide.
  float from = 440.0f;
  float to = 0.0f;  // 0: no slide
  /// Seconds the note is held before its release.
  float hold = 0.2f;
  float gain = 0.3f;
  Adsr env;
  float duty = 0.5f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float vibratoRate = 5.5f;
  float vibratoDelay = 0.0f;  // seconds before vibrato starts
  /// One-pole low-pass on this voice (Hz); 0 leaves it open.
  float lowpass = 0.0f;
  /// One-pole high-pass (Hz); 0 for none.
  float highpass = 0.0f;
  /// Stereo-less mix position is not needed; a noise voice uses its seed.
  std::uint32_t seed = 1;
};

/// A mono float buffer at kRate.
using Buffer = std::vector<float>;

/// Seconds to samples.
inline std::size_t samples(float seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5f); }

/// Total length of a voice (held time plus release), seconds.
float voiceLength(const Voice& v);
/// Adds the voice into `out` starting at `start` seconds, growing the buffer if needed.
void addVoice(Buffer& out, float start, const Voice& v);
/// Adds `src` scaled by `gain` at `start` seconds.
void addBuffer(Buffer& out, const Buffer& src, float start, float gain = 1.0f);

/// Feedback echo: taps every `delay` seconds, each `feedback` times the last, mixed in by `mix`.
void echo(Buffer& buf, float delay, float feedback, float mix);
/// A small room: four combs and two all-passes (Schroeder), `mix` of wet signal.
void reverb(Buffer& buf, float roomSize, float damping, float mix);
/// Only the room's answer to `buf` (for a shared reverb send).
Buffer reverbWet(const Buffer& buf, float roomSize, float damping);
/// Low-pass whose cutoff moves linearly from `fromHz` to `toHz` across the buffer.
void sweepLowpass(Buffer& buf, float fromHz, float toHz);

/// Music loops: whatever rings past `loopSamples` is folded back onto the start, so the
/// loop has no click and keeps its reverb tail across the seam.
void foldLoop(Buffer& buf, std::size_t loopSamples);

/// Scales the buffer so its loudest sample reaches `peak` (0..1) and converts to 16 bits.
engine::AudioClip toClip(std::string name, const Buffer& buf, float peak = 0.85f);

/// Hz of a note name: "A4" = 440, "C#5", "Bb3"; throws std::invalid_argument otherwise.
float noteHz(std::string_view name);

}  // namespace game::content::sound
