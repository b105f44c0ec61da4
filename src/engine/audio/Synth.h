// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small synthesiser for the game's own sounds: tones with pitch slides, vibrato and
// one-pole filters, noise, ADSR envelopes, note sequences (melodies, bass lines),
// mixing, and float buffers with echo, a small room reverb and seamless loop folding
// for music built from many overlapping voices; the same voices and effects also run a
// block at a time (Voice, Track, Echo, Room, LoopFold), so a long loop is made without
// holding any of its parts whole. Everything is deterministic: noise uses its own
// generator, never the game's shared Random, so making sounds does not change a seeded run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1. The release starts
/// at the end of the note's duration and lengthens the sound by `release`.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

struct Tone {
  Wave wave = Wave::Square;
  /// Start pitch in Hz.
  float frequency = 440.0f;
  /// Pitch at the end of the duration (a slide); 0 keeps `frequency`.
  float endFrequency = 0.0f;
  /// Seconds before the release.
  float duration = 0.2f;
  /// Peak level 0..1.
  float volume = 0.5f;
  Envelope envelope;
  /// Share of a square wave's period spent high (0.5 is a plain square).
  float duty = 0.5f;
  /// Vibrato depth (fraction of the pitch) and rate (Hz); 0 for none.
  float vibratoDepth = 0.0f;
  float vibratoRate = 6.0f;
  /// Seconds into the tone before the vibrato sets in (a held note that starts to sing).
  float vibratoDelay = 0.0f;
  /// One-pole low-pass cutoff in Hz on this tone; 0 leaves it open.
  float lowpass = 0.0f;
  /// One-pole high-pass cutoff in Hz on this tone; 0 for none.
  float highpass = 0.0f;
  /// Seed of a Noise wave.
  std::uint32_t seed = 1;
};

/// One note of a sequence: midi number (60 = middle C, -1 = rest) and length in beats.
struct Note {
  int midi = 60;
  float beats = 1.0f;
  float volume = 1.0f;
};

float midiToFrequency(int midi);
/// Midi number of a note name ("C4", "F#3", "Bb5"; octave 4 holds middle C), or -1.
int noteNumber(std::string_view name);
/// Parses "C4:1 E4:0.5 R:0.5 G4:2": name, colon, beats; "R" (or "-") is a rest; beats
/// default to 1. Unknown names are rests.
std::vector<Note> parseNotes(std::string_view text);
/// Hz of a note name as `noteNumber` reads it; throws std::invalid_argument for a name it
/// rejects, for recipes where a mistyped note is a bug rather than a rest.
float noteFrequency(std::string_view name);

/// A tone from the settings most sounds need: wave, start and end pitch (`to` 0: no slide),
/// seconds before the release, peak level and envelope; the rest as Tone has them.
Tone voice(Wave wave, float from, float to, float hold, float level, const Envelope& envelope);

AudioClip tone(const Tone& tone, int sampleRate = kSampleRate);
/// White noise through a one-pole low-pass: `brightness` 1 is raw noise, lower is duller.
AudioClip noise(float duration, float volume, const Envelope& envelope, float brightness = 1.0f,
                std::uint32_t seed = 1, int sampleRate = kSampleRate);
/// The notes one after another at `bpm` beats per minute in `wave`; each note's
/// envelope release overlaps the next note.
AudioClip sequence(const std::vector<Note>& notes, float bpm, Wave wave, const Envelope& envelope,
                   float volume = 0.4f, int sampleRate = kSampleRate);
/// Sum of the clips (the longest decides the length), clipped to 16 bits. Clips of other
/// sample rates are resampled to the first clip's rate.
AudioClip mix(const std::vector<AudioClip>& clips);
/// The clips one after another.
AudioClip concat(const std::vector<AudioClip>& clips);
/// Silence of `seconds`.
AudioClip silence(float seconds, int sampleRate = kSampleRate);
/// Scales every sample by `gain` (clipped).
AudioClip gain(AudioClip clip, float gain);

// Buffers: for sounds made of many overlapping tones and effects, mixed in floats and
// turned into a clip once at the end.

/// A mono float buffer, nominally -1..1, at one sample rate (kSampleRate unless told).
using Buffer = std::vector<float>;

/// Seconds to whole samples (rounded).
std::size_t secondsToSamples(float seconds, int sampleRate = kSampleRate);
/// Adds `tone` into `out` starting `start` seconds in, growing the buffer if needed.
void addTone(Buffer& out, float start, const Tone& tone, int sampleRate = kSampleRate);
/// Adds `src` scaled by `gain` into `out` at `start` seconds, growing `out` if needed.
void addBuffer(Buffer& out, const Buffer& src, float start, float gain = 1.0f, int sampleRate = kSampleRate);
/// Feedback echo: a tap every `delay` seconds, each `feedback` times the last, added in
/// at `mix`. The buffer keeps its length (echoes past the end are dropped).
void echo(Buffer& buffer, float delay, float feedback, float mix, int sampleRate = kSampleRate);
/// Only a small room's answer to `buffer` (four combs and two all-passes): `roomSize`
/// 0..1 is the combs' feedback, `damping` 0..1 dulls the tail. Same length as `buffer`;
/// for a reverb send shared by several buffers.
Buffer reverbWet(const Buffer& buffer, float roomSize, float damping, int sampleRate = kSampleRate);
/// The room mixed into `buffer` in place, `mix` 0..1 of wet signal.
void reverb(Buffer& buffer, float roomSize, float damping, float mix, int sampleRate = kSampleRate);
/// One-pole low-pass whose cutoff moves linearly from `fromHz` to `toHz` across the buffer.
void sweepLowpass(Buffer& buffer, float fromHz, float toHz, int sampleRate = kSampleRate);
/// Makes `buffer` exactly `loopSamples` long for looping: whatever rings past the end is
/// folded back onto the start, so the loop has no click and keeps its tail across the seam.
void foldLoop(Buffer& buffer, std::size_t loopSamples);
/// Scales the buffer so its loudest sample reaches `peak` (0..1) and converts it to a
/// 16-bit clip named `name`. A silent buffer gives a silent clip.
AudioClip toClip(const Buffer& buffer, float peak, std::string name = {}, int sampleRate = kSampleRate);

// Streaming: for a long piece (a music loop) made a block at a time, so only the block and
// the effects' short histories are held in floats, never a whole bus. Each piece gives
// exactly the samples its whole-buffer counterpart above gives.

/// One tone played a stretch at a time: the samples addTone would write, in order.
class Voice {
 public:
  explicit Voice(const Tone& tone, int sampleRate = kSampleRate);
  /// Samples the tone lasts, its release included.
  std::size_t length() const { return length_; }
  /// Adds the tone's next `count` samples into `out` (fewer once it has ended).
  void addNext(float* out, std::size_t count);

 private:
  Tone tone_;
  int rate_;
  std::size_t length_;
  std::size_t played_ = 0;
  std::uint32_t noise_;
  float endFrequency_;
  float lowA_, highA_;
  float phase_ = 0.0f, noisePhase_ = 0.0f, noiseHold_ = 0.0f, low_ = 0.0f, highLow_ = 0.0f;
};

/// Tones laid out on one line of a piece, rendered block after block from the start.
/// Where tones overlap they are summed in the order they were added, so the blocks hold
/// exactly what addTone of the same tones into one buffer gives.
class Track {
 public:
  explicit Track(int sampleRate = kSampleRate) : rate_(sampleRate) {}
  /// `tone` from `start` seconds in (rounded to a sample as addTone does).
  void add(float start, const Tone& tone);
  /// Samples until the last tone has rung out.
  std::size_t length() const { return length_; }
  /// Writes samples [from, from + count) into `out`. Blocks come in order, each starting
  /// where the last ended (std::logic_error otherwise).
  void render(float* out, std::size_t from, std::size_t count);

 private:
  struct Entry {
    std::size_t start;
    Voice voice;
  };
  int rate_;
  std::vector<Entry> entries_;
  std::size_t length_ = 0;
  std::size_t next_ = 0;
  /// Entries before this one have all rung out.
  std::size_t firstSounding_ = 0;
};

/// The feedback echo of `echo`, a sample at a time.
class Echo {
 public:
  Echo(float delay, float feedback, float mix, int sampleRate = kSampleRate);
  /// The next dry sample in, the same sample with its echoes out.
  float next(float dry);

 private:
  /// The last `delay` samples, each dry plus its own echo.
  std::vector<float> history_;
  std::size_t pos_ = 0;
  float feedback_, mix_;
};

/// The room of `reverbWet`, a sample at a time.
class Room {
 public:
  Room(float roomSize, float damping, int sampleRate = kSampleRate);
  /// The next sample sent in, the room's answer out.
  float next(float in);

 private:
  struct Line {
    std::vector<float> samples;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  Line combs_[4];
  Line allPasses_[2];
  float roomSize_, damping_;
};

/// A seamless loop of `loopSamples` filled from a piece played from its start: what plays
/// past the end folds back onto the start, as foldLoop does, as it arrives.
class LoopFold {
 public:
  explicit LoopFold(std::size_t loopSamples) : loop_(loopSamples, 0.0f) {}
  /// The piece's next `count` samples.
  void add(const float* samples, std::size_t count);
  /// The loop as a clip, as toClip makes it; the fold's floats are let go.
  AudioClip toClip(float peak, std::string name = {}, int sampleRate = kSampleRate) &&;

 private:
  Buffer loop_;
  std::size_t at_ = 0;
};

}  // namespace engine::synth
