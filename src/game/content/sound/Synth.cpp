/*
 * Renders synthesiser voices into a mono float buffer, treats the mix with echo, reverb, a filter
 * sweep or loop folding, and turns it into a 16-bit clip. addVoice picks the renderVoice instance
 * for the wave; that loop runs oscillator, filters and envelope per sample and adds to what the
 * buffer already holds. The echo and reverb steps never lengthen a buffer, so their tails need
 * room added beforehand. toClip belongs last: it sets the final level, and until then sums may
 * pass 1.
 */
#include "game/content/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game::content::sound {
namespace {

constexpr float kPi = 3.14159265358979f;

// Level of an ADSR envelope, sample by sample, without divisions in the loop.
class EnvelopeCursor {
 public:
  // The release starts from the level reached at `hold`, not from the sustain level, so a note let
  // go during its attack does not jump. With attack 0.1 and hold 0.05, atRelease_ is 0.5 and the
  // release falls from there.
  EnvelopeCursor(const Adsr& e, float hold)
      : attackEnd_(e.attack),
        decayEnd_(e.attack + e.decay),
        hold_(hold),
        release_(e.release),
        sustain_(e.sustain),
        invAttack_(e.attack > 0 ? 1.0f / e.attack : 0.0f),
        invDecay_(e.decay > 0 ? 1.0f / e.decay : 0.0f),
        invRelease_(e.release > 0 ? 1.0f / e.release : 0.0f),
        atRelease_(level(hold)) {}

  float at(float t) const {
    if (t < hold_) return level(t);
    float r = t - hold_;
    return r >= release_ ? 0.0f : atRelease_ * (1.0f - r * invRelease_);
  }

 private:
  float level(float t) const {
    if (t < attackEnd_) return invAttack_ > 0 ? t * invAttack_ : 1.0f;
    if (t < decayEnd_) return 1.0f - (1.0f - sustain_) * ((t - attackEnd_) * invDecay_);
    return sustain_;
  }
  // Members are initialised in this order; atRelease_ must stay last because its initialiser calls
  // level(), which reads several of the others.
  float attackEnd_, decayEnd_, hold_, release_, sustain_, invAttack_, invDecay_, invRelease_, atRelease_;
};

struct Noise {
  std::uint32_t state;
  // Uses the upper 24 bits, since the low bits of such a generator repeat quickly. Scaled, they
  // run from -1 to just under 1.
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// The inner loop, made once per wave so the per-sample work has no wave switch.
template <Wave W>
void renderVoice(float* dst, std::size_t count, const Voice& v) {
  Noise noise{v.seed * 2654435761u + 12345u};
  float phase = 0.0f;
  float lp = 0.0f, hpLow = 0.0f;
  const bool lowpass = v.lowpass > 0, highpass = v.highpass > 0;
  const float lpA = lowpass ? 1.0f - std::exp(-2.0f * kPi * v.lowpass / kRate) : 1.0f;
  const float hpA = highpass ? 1.0f - std::exp(-2.0f * kPi * v.highpass / kRate) : 0.0f;
  // The slide as a natural logarithm per second, so equal times give equal pitch ratios; `from`
  // must be above zero. From 440 to 880 in 0.2 s is 0.693 / 0.2 = 3.47. Without a slide, slideStep
  // becomes 1.
  const float slide = (v.to > 0 && v.hold > 0) ? std::log(v.to / v.from) / v.hold : 0.0f;
  float held = 0.0f;  // sample-and-hold noise for pitched noise
  const EnvelopeCursor env(v.env, v.hold);
  // Per-sample steps instead of per-sample exp and sin: the slide as a ratio, the
  // vibrato as a rotating phasor.
  const float slideStep = std::exp(slide / kRate);
  float f = v.from;
  const float vibW = 2.0f * kPi * v.vibratoRate / kRate;
  float vibS = 0.0f, vibC = 1.0f;
  const float vibCos = std::cos(vibW), vibSin = std::sin(vibW);
  const bool vibrato = v.vibratoDepth > 0;
  const std::size_t holdSamples = samples(v.hold);
  const std::size_t vibStart = samples(v.vibratoDelay);
  const float gain = v.gain;
  for (std::size_t i = 0; i < count; ++i) {
    // The slide ends with the held time, so the release keeps the last pitch.
    if (i > 0 && i < holdSamples) f *= slideStep;
    float fi = f;
    if (vibrato && i >= vibStart) {
      fi *= 1.0f + v.vibratoDepth * vibS;
      // Turns the pair (vibS, vibC) by vibW. `ns` keeps the new sine aside because the cosine
      // still needs the old one.
      float ns = vibS * vibCos + vibC * vibSin;
      vibC = vibC * vibCos - vibS * vibSin;
      vibS = ns;
    }
    float prev = phase;
    phase += fi * (1.0f / kRate);
    if (phase >= 1.0f) phase -= std::floor(phase);
    float s;
    if constexpr (W == Wave::Sine) {
      // A shaped triangle: close enough to a sine for a synth voice, far cheaper.
      float x = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;
      // The cubic rounds the triangle's tips: x = 1 stays 1 with slope 0, and x = 0.5 gives 0.6875
      // where a sine has 0.707.
      s = x * (1.5f - 0.5f * x * x);
    } else if constexpr (W == Wave::Square) {
      s = phase < v.duty ? 1.0f : -1.0f;
    } else if constexpr (W == Wave::Triangle) {
      s = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    } else if constexpr (W == Wave::Saw) {
      s = 2.0f * phase - 1.0f;
    } else {
      // A new random value per cycle, so the "pitch" colours the noise.
      if (phase < prev) held = noise.next();
      // From 11025 Hz up, each sample draws a fresh value; below that a value lasts one cycle,
      // about 50 samples at 440 Hz.
      s = fi >= kRate / 2.0f ? noise.next() : held;
    }
    if (lowpass) {
      lp += lpA * (s - lp);
      s = lp;
    }
    if (highpass) {
      hpLow += hpA * (s - hpLow);
      s -= hpLow;
    }
    dst[i] += s * gain * env.at(static_cast<float>(i) * (1.0f / kRate));
  }
}

}  // namespace

float voiceLength(const Voice& v) { return v.hold + v.env.release; }

void addVoice(Buffer& out, float start, const Voice& v) {
  const std::size_t first = samples(start);
  const std::size_t count = samples(voiceLength(v));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  // Taken after the resize, which may move the buffer's storage.
  float* dst = out.data() + first;
  switch (v.wave) {
    case Wave::Sine:
      renderVoice<Wave::Sine>(dst, count, v);
      break;
    case Wave::Square:
      renderVoice<Wave::Square>(dst, count, v);
      break;
    case Wave::Triangle:
      renderVoice<Wave::Triangle>(dst, count, v);
      break;
    case Wave::Saw:
      renderVoice<Wave::Saw>(dst, count, v);
      break;
    case Wave::Noise:
      renderVoice<Wave::Noise>(dst, count, v);
      break;
  }
}

void addBuffer(Buffer& out, const Buffer& src, float start, float gain) {
  std::size_t first = samples(start);
  if (out.size() < first + src.size()) out.resize(first + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) out[first + i] += src[i] * gain;
}

// Echoes gather in `wet`, so each tap still reads the dry input. With feedback 0.5 an impulse of 1
// returns as 0.5 after d samples and 0.25 after 2d. Taps beyond the buffer's end are dropped.
void echo(Buffer& buf, float delay, float feedback, float mix) {
  std::size_t d = std::max<std::size_t>(1, samples(delay));
  Buffer wet(buf.size(), 0.0f);
  for (std::size_t i = d; i < buf.size(); ++i) wet[i] = (buf[i - d] + wet[i - d]) * feedback;
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * mix;
}

// Each comb reads its ring buffer before overwriting it, so a sample comes back `len` samples
// later, and the first 797 (about 36 ms) stay silent. roomSize is the feedback and must be under 1
// for the tail to die away. The second stage then works in place on the combs' sum.
Buffer reverbWet(const Buffer& buf, float roomSize, float damping) {
  // Delay lengths (samples at 22.05 kHz) chosen mutually prime so the echoes do not ring.
  const std::size_t combLen[4] = {797, 887, 1011, 1123};
  const std::size_t allLen[2] = {277, 113};
  Buffer wet(buf.size(), 0.0f);
  for (std::size_t len : combLen) {
    std::vector<float> line(len, 0.0f);
    float store = 0.0f;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
      float out = line[pos];
      store = out * (1.0f - damping) + store * damping;
      line[pos] = buf[i] + store * roomSize;
      wet[i] += out * 0.25f;
      if (++pos == len) pos = 0;
    }
  }
  for (std::size_t len : allLen) {
    std::vector<float> line(len, 0.0f);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < wet.size(); ++i) {
      float delayed = line[pos];
      float in = wet[i];
      line[pos] = in + delayed * 0.5f;
      wet[i] = delayed - in;
      if (++pos == len) pos = 0;
    }
  }
  return wet;
}

void reverb(Buffer& buf, float roomSize, float damping, float mix) {
  Buffer wet = reverbWet(buf, roomSize, damping);
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = buf[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
}

void sweepLowpass(Buffer& buf, float fromHz, float toHz) {
  float y = 0.0f;
  for (std::size_t i = 0; i < buf.size(); ++i) {
    float t = buf.size() > 1 ? static_cast<float>(i) / static_cast<float>(buf.size() - 1) : 0.0f;
    float fc = fromHz + (toHz - fromHz) * t;
    float a = 1.0f - std::exp(-2.0f * kPi * fc / kRate);
    y += a * (buf[i] - y);
    buf[i] = y;
  }
}

// A sample keeps its place within the loop: with loopSamples 100, sample 230 is added to sample
// 30. A shorter buffer is padded with silence.
void foldLoop(Buffer& buf, std::size_t loopSamples) {
  if (buf.size() < loopSamples) buf.resize(loopSamples, 0.0f);
  for (std::size_t i = loopSamples; i < buf.size(); ++i) buf[i % loopSamples] += buf[i];
  buf.resize(loopSamples);
}

engine::AudioClip toClip(std::string name, const Buffer& buf, float peak) {
  float loudest = 0.0f;
  for (float s : buf) loudest = std::max(loudest, std::abs(s));
  // A silent buffer gets scale 0 instead of a division by zero; a quiet one is raised to `peak`.
  float scale = loudest > 0 ? peak / loudest : 0.0f;
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kRate;
  clip.samples.resize(buf.size());
  for (std::size_t i = 0; i < buf.size(); ++i) {
    float x = std::clamp(buf[i] * scale, -1.0f, 1.0f) * 32767.0f;
    clip.samples[i] = static_cast<std::int16_t>(x < 0 ? x - 0.5f : x + 0.5f);
  }
  return clip;
}

float noteHz(std::string_view name) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("not a note: '" + std::string(name) + "'");
  int semitone = semis[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#')
    semitone++, i++;
  else if (name[i] == 'b')
    semitone--, i++;
  if (i != name.size() - 1 || name[i] < '0' || name[i] > '8')
    throw std::invalid_argument("not a note: '" + std::string(name) + "'");
  int octave = name[i] - '0';
  // "C#5" gives (5 + 1) * 12 + 1 = 73, four semitones above A4's 69, so about 554 Hz. An
  // accidental may cross the octave: "Cb4" becomes 59, the same as "B3".
  int midi = (octave + 1) * 12 + semitone;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

}  // namespace game::content::sound
