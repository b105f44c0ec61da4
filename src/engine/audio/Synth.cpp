// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine::synth {
namespace {

// Synthesizes sounds in float buffers and turns them into 16-bit clips at the end, so sums may
// pass 1.0 until then. Voice renders one tone in blocks and carries its state from call to call;
// the whole-clip functions and Track both build on it. Echo and Room work one sample at a time
// over delay lines they keep, and echo() and reverb() simply run a buffer through them. Times come
// in as seconds and are turned into sample positions.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::int16_t toSample(float v) {
  // Clamped first so the product fits 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
  v = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

/// Envelope level at `t` seconds for a note held `held` seconds.
float envelopeAt(const Envelope& e, float t, float held) {
  auto sustainPhase = [&](float time) {
    if (time < e.attack) return e.attack > 0 ? time / e.attack : 1.0f;
    time -= e.attack;
    if (time < e.decay) return 1.0f - (1.0f - e.sustain) * (e.decay > 0 ? time / e.decay : 1.0f);
    return e.sustain;
  };
  if (t < held) return sustainPhase(t);
  // The release fades from the level reached at `held`, so a note let go during its attack does
  // not jump. With attack 0.1, held 0.05 and release 0.2 it starts at 0.5 and is at 0.25 when t is
  // 0.15.
  float atRelease = sustainPhase(held);
  float r = t - held;
  if (e.release <= 0 || r >= e.release) return 0.0f;
  return atRelease * (1.0f - r / e.release);
}

/// Small deterministic generator for noise (xorshift32).
struct NoiseSource {
  std::uint32_t state;
  explicit NoiseSource(std::uint32_t seed) : state(seedState(seed)) {}
  /// A seed of 0 would stay 0 for ever.
  static std::uint32_t seedState(std::uint32_t seed) { return seed ? seed : 0x9E3779B9u; }
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by half the 32-bit range gives 0..2, and taking off 1 centres it on zero.
    return static_cast<float>(state) / 2147483647.5f - 1.0f;
  }
};

float waveAt(Wave wave, float phase, float duty, NoiseSource& noise) {
  // Phase counts cycles, so only the fraction matters: 2.25 reads the same as 0.25.
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < duty ? 1.0f : -1.0f;
    case Wave::Triangle:
      // Climbs from -1 to 1 in the first half and falls back in the second: 0.25 gives 0, 0.5
      // gives 1, 0.75 gives 0.
      return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
    case Wave::Noise:
      return noise.next();
  }
  return 0.0f;
}

/// Coefficient of a one-pole filter with cutoff `hz`.
float onePole(float hz, int rate) { return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(rate)); }

void addInto(std::vector<float>& out, std::size_t at, const Tone& t, int rate) {
  Voice voice(t, rate);
  // The buffer only grows, so tones may overlap and come in any order. Resizing can move the
  // storage, so the write pointer is taken afterwards.
  if (out.size() < at + voice.length()) out.resize(at + voice.length(), 0.0f);
  voice.addNext(out.data() + at, voice.length());
}

AudioClip fromFloats(const std::vector<float>& v, int rate, std::string name = {}) {
  AudioClip c;
  c.name = std::move(name);
  c.sampleRate = rate;
  c.samples.reserve(v.size());
  for (float f : v) c.samples.push_back(toSample(f));
  return c;
}

}  // namespace

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880.
float midiToFrequency(int midi) {
  return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
}

// Reads a letter, any number of accidentals and an octave, and returns -1 for other text or a
// result outside 0..127. "C4" gives (4 + 1) * 12 + 0 = 60, and "Bb3" gives 48 + 11 - 1 = 58. The
// first character is taken as the letter in either case, so "bb3" is B flat too.
int noteNumber(std::string_view name) {
  if (name.empty()) return -1;
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSteps[letter - 'A'];
  std::size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return -1;
  bool negative = name[i] == '-';
  if (negative) ++i;
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  int midi = (octave + 1) * 12 + semitone;
  return (midi >= 0 && midi <= 127) ? midi : -1;
}

// Splits on whitespace into words such as "C4:2" or "R:0.5". Rests and unreadable pitches both
// become midi -1, so sequence() leaves silence of the same length for a misspelled note. Beats
// that are not a number count as 1.
std::vector<Note> parseNotes(std::string_view text) {
  std::vector<Note> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Trailing whitespace leaves an empty word, which must not become a note.
    if (start == i) break;
    std::string_view word = text.substr(start, i - start);
    Note n;
    auto colon = word.find(':');
    std::string_view pitch = word.substr(0, colon);
    if (colon != std::string_view::npos) {
      try {
        n.beats = std::stof(std::string(word.substr(colon + 1)));
      } catch (...) {
        n.beats = 1.0f;
      }
    }
    n.midi = (pitch == "R" || pitch == "r" || pitch == "-") ? -1 : noteNumber(pitch);
    out.push_back(n);
  }
  return out;
}

// A bad name throws here, where parseNotes() turns it into a rest.
float noteFrequency(std::string_view name) {
  int midi = noteNumber(name);
  if (midi < 0) throw std::invalid_argument("not a note: '" + std::string(name) + "'");
  return midiToFrequency(midi);
}

Tone voice(Wave wave, float from, float to, float hold, float level, const Envelope& envelope) {
  return {.wave = wave,
          .frequency = from,
          .endFrequency = to,
          .duration = hold,
          .volume = level,
          .envelope = envelope};
}

AudioClip tone(const Tone& t, int sampleRate) {
  std::vector<float> v;
  addInto(v, 0, t, sampleRate);
  return fromFloats(v, sampleRate);
}

AudioClip noise(float duration, float volume, const Envelope& envelope, float brightness, std::uint32_t seed,
                int sampleRate) {
  // The release follows the held part, so 0.2 s with a release of 0.1 s lasts about 0.3 s.
  std::size_t n = static_cast<std::size_t>(std::max(0.0f, duration + envelope.release) * sampleRate);
  std::vector<float> v(n);
  NoiseSource source(seed);
  // The lower bound keeps a brightness of 0 from freezing the filter at silence.
  float a = std::clamp(brightness, 0.001f, 1.0f);
  float y = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // Moves the share `a` of the way to each new random value: 1 passes the noise through, less
    // makes it duller and also quieter.
    y += a * (source.next() - y);
    float time = static_cast<float>(i) / sampleRate;
    v[i] = y * volume * envelopeAt(envelope, time, duration);
  }
  return fromFloats(v, sampleRate);
}

AudioClip sequence(const std::vector<Note>& notes, float bpm, Wave wave, const Envelope& envelope,
                   float volume, int sampleRate) {
  // Without a usable tempo a beat lasts 0.5 s, the same as 120 bpm.
  float beat = bpm > 0 ? 60.0f / bpm : 0.5f;
  std::vector<float> v;
  double at = 0.0;
  for (const Note& n : notes) {
    float seconds = n.beats * beat;
    if (n.midi >= 0) {
      Tone t;
      t.wave = wave;
      t.frequency = midiToFrequency(n.midi);
      t.duration = seconds * 0.9f;  // a short gap keeps repeated notes apart
      t.volume = volume * n.volume;
      t.envelope = envelope;
      // Pitch and start time in milliseconds make the seed, so a repeated noise note varies while
      // the same score renders the same samples again.
      t.seed = static_cast<std::uint32_t>(n.midi * 7919 + static_cast<int>(at * 1000));
      addInto(v, static_cast<std::size_t>(at * sampleRate), t, sampleRate);
    }
    at += seconds;
  }
  // The clip lasts the notes' beats exactly, so a looped track keeps time; a last
  // release that runs over is folded onto the start.
  std::size_t length = static_cast<std::size_t>(at * sampleRate);
  if (v.size() > length && length > 0) {
    // With a length of 1000 and 1200 samples rendered, samples 1000 to 1199 are added onto 0 to
    // 199.
    for (std::size_t i = length; i < v.size(); ++i) v[i - length] += v[i];
    v.resize(length);
  } else {
    // A closing rest or an early end leaves the buffer short, so silence fills the remaining
    // beats.
    v.resize(length, 0.0f);
  }
  return fromFloats(v, sampleRate);
}

// Takes the rate of the first clip and reads the others at the nearest earlier sample, without
// interpolation: a 44100 Hz clip in a 22050 Hz mix has step 2 and gives samples 0, 2, 4. The sum
// is clipped at full scale, not turned down.
AudioClip mix(const std::vector<AudioClip>& clips) {
  if (clips.empty()) return {};
  int rate = clips.front().sampleRate;
  std::vector<float> v;
  for (const AudioClip& c : clips) {
    double step = static_cast<double>(c.sampleRate) / rate;
    std::size_t n = c.sampleRate > 0 ? static_cast<std::size_t>(c.samples.size() / step) : 0;
    if (v.size() < n) v.resize(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      // Guards against i * step rounding past the last sample. An empty clip has n = 0 and does
      // not get here, so the size minus one cannot wrap.
      std::size_t src = std::min(c.samples.size() - 1, static_cast<std::size_t>(i * step));
      v[i] += c.samples[src] / 32767.0f;
    }
  }
  return fromFloats(v, rate);
}

AudioClip concat(const std::vector<AudioClip>& clips) {
  if (clips.empty()) return {};
  AudioClip out;
  out.sampleRate = clips.front().sampleRate;
  for (const AudioClip& c : clips) {
    if (c.sampleRate == out.sampleRate) {
      out.samples.insert(out.samples.end(), c.samples.begin(), c.samples.end());
    } else {
      // mix() takes its rate from the first clip, so an empty one in front makes it resample c to
      // the output rate.
      AudioClip resampled = mix({silence(0, out.sampleRate), c});
      out.samples.insert(out.samples.end(), resampled.samples.begin(), resampled.samples.end());
    }
  }
  return out;
}

AudioClip silence(float seconds, int sampleRate) {
  AudioClip c;
  c.sampleRate = sampleRate;
  c.samples.assign(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate), 0);
  return c;
}

AudioClip gain(AudioClip clip, float g) {
  // Results past full scale are clipped: 20000 with g = 2 becomes 32767.
  for (auto& s : clip.samples) s = toSample(s / 32767.0f * g);
  return clip;
}

// Rounds to the nearest sample and treats negative times as 0; 0.1 s at 22050 Hz is 2205.
std::size_t secondsToSamples(float seconds, int sampleRate) {
  return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(sampleRate)));
}

void addTone(Buffer& out, float start, const Tone& t, int sampleRate) {
  addInto(out, secondsToSamples(start, sampleRate), t, sampleRate);
}

void addBuffer(Buffer& out, const Buffer& src, float start, float g, int sampleRate) {
  std::size_t first = secondsToSamples(start, sampleRate);
  if (out.size() < first + src.size()) out.resize(first + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) out[first + i] += src[i] * g;
}

void echo(Buffer& buffer, float delay, float feedback, float mix, int sampleRate) {
  Echo e(delay, feedback, mix, sampleRate);
  for (float& s : buffer) s = e.next(s);
}

Buffer reverbWet(const Buffer& buffer, float roomSize, float damping, int sampleRate) {
  Room room(roomSize, damping, sampleRate);
  Buffer wet(buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) wet[i] = room.next(buffer[i]);
  return wet;
}

void reverb(Buffer& buffer, float roomSize, float damping, float mix, int sampleRate) {
  Room room(roomSize, damping, sampleRate);
  for (float& s : buffer) {
    const float wet = room.next(s);
    // The dry part drops by only half of `mix`: at 0.4 the result is 0.8 dry plus 0.4 wet.
    s = s * (1.0f - mix * 0.5f) + wet * mix;
  }
}

void sweepLowpass(Buffer& buffer, float fromHz, float toHz, int sampleRate) {
  float y = 0.0f;
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    // Runs from 0 at the first sample to 1 at the last; a single sample would otherwise divide by
    // zero.
    float k = buffer.size() > 1 ? static_cast<float>(i) / static_cast<float>(buffer.size() - 1) : 0.0f;
    y += onePole(fromHz + (toHz - fromHz) * k, sampleRate) * (buffer[i] - y);
    buffer[i] = y;
  }
}

void foldLoop(Buffer& buffer, std::size_t loopSamples) {
  if (loopSamples == 0) {
    buffer.clear();
    return;
  }
  if (buffer.size() < loopSamples) buffer.resize(loopSamples, 0.0f);
  // The modulo wraps a tail as often as it needs: with a loop of 100, sample 250 lands on 50.
  for (std::size_t i = loopSamples; i < buffer.size(); ++i) buffer[i % loopSamples] += buffer[i];
  buffer.resize(loopSamples);
}

// Scales the loudest sample to `peak`, raising quiet buffers as well as lowering loud ones:
// loudest 2.0 with peak 0.8 scales by 0.4. A silent buffer stays silent instead of dividing by
// zero.
AudioClip toClip(const Buffer& buffer, float peak, std::string name, int sampleRate) {
  float loudest = 0.0f;
  for (float s : buffer) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  AudioClip c;
  c.name = std::move(name);
  c.sampleRate = sampleRate;
  c.samples.reserve(buffer.size());
  for (float s : buffer) c.samples.push_back(toSample(s * scale));
  return c;
}

// ---- streaming ----------------------------------------------------------------------------

Voice::Voice(const Tone& t, int sampleRate)
    : tone_(t),
      rate_(sampleRate),
      length_(static_cast<std::size_t>(std::max(0.0f, t.duration + t.envelope.release) * sampleRate)),
      noise_(NoiseSource::seedState(t.seed)),
      endFrequency_(t.endFrequency > 0 ? t.endFrequency : t.frequency),
      lowA_(t.lowpass > 0 ? onePole(t.lowpass, sampleRate) : 1.0f),
      highA_(t.highpass > 0 ? onePole(t.highpass, sampleRate) : 0.0f) {}

// Adds onto `out` rather than overwriting it, and leaves samples past the tone's end untouched.
// The running state is copied to locals and stored back at the end, so two calls of 100 samples
// continue exactly like one of 200.
void Voice::addNext(float* out, std::size_t count) {
  const Tone& t = tone_;
  const int rate = rate_;
  const float end = endFrequency_;
  const bool slides = end != t.frequency;
  const bool lowpass = t.lowpass > 0, highpass = t.highpass > 0;
  const float lowA = lowA_, highA = highA_;
  NoiseSource noise(noise_);
  float phase = phase_, noisePhase = noisePhase_, noiseHold = noiseHold_, low = low_, highLow = highLow_;
  // played_ stays within length_, so the unsigned subtraction cannot wrap; a finished voice adds
  // nothing.
  const std::size_t stop = played_ + std::min(count, length_ - played_);
  for (std::size_t i = played_; i < stop; ++i, ++out) {
    float time = static_cast<float>(i) / rate;
    // Reaches 1 at the end of the held part and stays there, so the release keeps the end pitch.
    // Halfway through a slide from 200 to 800 Hz the pitch is 400, not 500.
    float k = t.duration > 0 ? std::min(1.0f, time / t.duration) : 1.0f;
    // Slides are exponential, so they sound even across octaves.
    float f = slides ? t.frequency * std::pow(end / t.frequency, k) : t.frequency;
    // Depth is a share of the frequency: 0.02 at 440 Hz swings by 8.8 Hz. Counting time from the
    // delay starts the sine at zero, so the pitch does not jump.
    if (t.vibratoDepth > 0 && time >= t.vibratoDelay)
      f *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * (time - t.vibratoDelay));
    float v;
    if (t.wave == Wave::Noise) {
      // Pitched noise: a new random level at the tone's frequency (lower is rumblier).
      noisePhase += f / rate;
      // The first sample draws a level at once; otherwise the first one would come only after a
      // full period.
      if (noisePhase >= 1.0f || i == 0) {
        noisePhase -= std::floor(noisePhase);
        noiseHold = noise.next();
      }
      v = noiseHold;
    } else {
      v = waveAt(t.wave, phase, t.duty, noise);
      // Phase is summed step by step, so a changing frequency bends the wave without a break.
      // Wrapping keeps it small and the float precise.
      phase += f / rate;
      if (phase > 1.0f) phase -= std::floor(phase);
    }
    if (lowpass) {
      low += lowA * (v - low);
      v = low;
    }
    if (highpass) {
      // Tracks the low part and subtracts it, leaving the highs. It works on the low-passed
      // signal, so both filters together keep a band.
      highLow += highA * (v - highLow);
      v -= highLow;
    }
    *out += v * t.volume * envelopeAt(t.envelope, time, t.duration);
  }
  played_ = stop;
  noise_ = noise.state;
  phase_ = phase, noisePhase_ = noisePhase, noiseHold_ = noiseHold, low_ = low, highLow_ = highLow;
}

// A tone must be added before render() passes its start: a voice begins with its own first sample
// when first reached, so a late one would sound shifted and be cut at its planned end.
void Track::add(float start, const Tone& tone) {
  Entry e{secondsToSamples(start, rate_), Voice(tone, rate_)};
  length_ = std::max(length_, e.start + e.voice.length());
  entries_.push_back(std::move(e));
}

void Track::render(float* out, std::size_t from, std::size_t count) {
  // Voices carry their progress and cannot seek, so each block must begin where the last one
  // ended.
  if (from != next_) throw std::logic_error("track blocks must follow one another from the start");
  next_ = from + count;
  std::fill(out, out + count, 0.0f);
  // Skips finished entries at the front for good. One that ended behind a longer tone is still
  // visited and passed over below, so adding tones in time order keeps the scan short.
  while (firstSounding_ < entries_.size() &&
         entries_[firstSounding_].start + entries_[firstSounding_].voice.length() <= from)
    ++firstSounding_;
  for (std::size_t i = firstSounding_; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const std::size_t end = e.start + e.voice.length();
    if (end <= from || e.start >= from + count) continue;
    // For the block 100..199, a tone spanning 150..349 is written at offset 50 for 50 samples, and
    // the next block goes on from its sample 50.
    const std::size_t first = std::max(e.start, from);
    e.voice.addNext(out + (first - from), std::min(end, from + count) - first);
  }
}

// At least one slot is kept, so a delay of 0 acts as a delay of one sample.
Echo::Echo(float delay, float feedback, float mix, int sampleRate)
    : history_(std::max<std::size_t>(1, secondsToSamples(delay, sampleRate)), 0.0f),
      feedback_(feedback),
      mix_(mix) {}

// The slot holds the sound from one delay ago and is read before it is overwritten. With feedback
// 0.5 and mix 0.4, an impulse of 1 returns as 0.2 after one delay and 0.1 after two.
float Echo::next(float dry) {
  float& then = history_[pos_];
  const float wet = then * feedback_;
  then = dry + wet;
  if (++pos_ == history_.size()) pos_ = 0;
  return dry + wet * mix_;
}

Room::Room(float roomSize, float damping, int sampleRate) : roomSize_(roomSize), damping_(damping) {
  // Delay lengths (samples at 22.05 kHz, scaled for other rates) chosen mutually prime so
  // the echoes do not pile up into a ring.
  constexpr std::size_t kCombs[4] = {797, 887, 1011, 1123};
  constexpr std::size_t kAllPasses[2] = {277, 113};
  // At twice the base rate 797 becomes 1594, keeping the same time. The minimum of 1 gives each
  // line a sample to read.
  auto scaled = [&](std::size_t len) {
    return std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(static_cast<double>(len) * sampleRate / kSampleRate)));
  };
  for (int i = 0; i < 4; ++i) combs_[i].samples.assign(scaled(kCombs[i]), 0.0f);
  for (int i = 0; i < 2; ++i) allPasses_[i].samples.assign(scaled(kAllPasses[i]), 0.0f);
}

// Four combs side by side make the repeating echoes, and two all-pass lines in series then thicken
// them. Only the wet signal is returned, so the caller blends in the dry one.
float Room::next(float in) {
  float wet = 0.0f;
  for (Line& comb : combs_) {
    const float out = comb.samples[comb.pos];
    // Smooths what is fed back, so high tones fade sooner as damping rises; roomSize_ then sets
    // how much returns on each round.
    comb.store = out * (1.0f - damping_) + comb.store * damping_;
    comb.samples[comb.pos] = in + comb.store * roomSize_;
    wet += out * 0.25f;
    if (++comb.pos == comb.samples.size()) comb.pos = 0;
  }
  for (Line& pass : allPasses_) {
    const float delayed = pass.samples[pass.pos];
    pass.samples[pass.pos] = wet + delayed * 0.5f;
    wet = delayed - wet;
    if (++pass.pos == pass.samples.size()) pass.pos = 0;
  }
  return wet;
}

// The write position wraps and is kept between calls, so a stream in blocks of any size lands on
// the loop as foldLoop() would place it.
void LoopFold::add(const float* samples, std::size_t count) {
  if (loop_.empty()) return;
  for (std::size_t i = 0; i < count; ++i) {
    loop_[at_] += samples[i];
    if (++at_ == loop_.size()) at_ = 0;
  }
}

AudioClip LoopFold::toClip(float peak, std::string name, int sampleRate) && {
  AudioClip clip = synth::toClip(loop_, peak, std::move(name), sampleRate);
  // Swapping with an empty buffer releases the memory, which clear() need not do; later add()
  // calls then have no effect.
  Buffer().swap(loop_);
  return clip;
}

}  // namespace engine::synth
