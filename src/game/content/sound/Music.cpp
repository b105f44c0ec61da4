// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/Music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/Synth.h"
#include "game/content/sound/CueKit.h"

namespace game::content::sound {
namespace {

namespace synth = engine::synth;

// Splits on spaces, tabs, newlines and "|", so "E5 - | G5" gives "E5", "-", "G5". The pieces are
// views into the text, which must outlive them. Text with nothing but separators gives an empty
// list.
std::vector<std::string_view> tokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t' || text[i] == '|')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n' && text[i] != '\t' && text[i] != '|') ++i;
    // Trailing separators leave start at the end of the text, and this test drops that empty
    // piece. Callers read the first character of a token without checking, so no token may be
    // empty.
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// The root sits in octave 3 and the instruments move it from there: bass() halves the pitch, arp()
// doubles it.
struct Chord {
  float root;  // Hz, octave 3
  bool minor;
  bool seventh;
  // Turns a pattern letter into semitones above the root, then into Hz in equal temperament. For
  // Am with its root at 220 Hz, '3' is 3 semitones up: 220 * 2^(3/12), about 261.6 Hz. Bass and
  // arpeggio letters share this one table, and a letter outside it throws.
  float tone(char degree) const {
    int semis = 0;
    switch (degree) {
      case '1':
      case 'R':
        semis = 0;
        break;
      case '3':
        semis = minor ? 3 : 4;
        break;
      case '5':
        semis = 7;
        break;
      case '7':
        // A "7" chord takes the flat seventh, so G7 reaches F, 10 semitones up. A plain major
        // chord takes 11, as C to B; a minor one takes 10 either way.
        semis = seventh ? 10 : (minor ? 10 : 11);
        break;
      case '8':
      case 'r':
        semis = 12;
        break;
      default:
        throw std::invalid_argument(std::string("unknown chord degree '") + degree + "'");
    }
    return root * std::pow(2.0f, semis / 12.0f);
  }
};

// Reads from left to right: letter, accidental, "m", "7", each optional after the letter. "F#m7"
// gives the root F#3 with both flags set. The order is fixed, so "m" after "7" is refused.
Chord parseChord(std::string_view name) {
  std::size_t i = 1;
  std::string note(1, name.at(0));
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) note += name[i++];
  Chord c{synth::noteFrequency(note + "3"), false, false};
  if (i < name.size() && name[i] == 'm') c.minor = true, ++i;
  if (i < name.size() && name[i] == '7') c.seventh = true, ++i;
  // Leftover text means an unsupported chord. In "Cmaj7" the "m" is taken as minor, the "a"
  // matches nothing, and the name is rejected instead of playing as C minor.
  if (i != name.size()) throw std::invalid_argument("unknown chord '" + std::string(name) + "'");
  return c;
}

// Instruments.
synth::Tone lead(float hz, float hold, bool gentle) {
  // Fields not set here keep the defaults of Tone; the gentle voice, for one, sets neither duty
  // nor low-pass.
  synth::Tone v;
  if (gentle) {
    v.wave = synth::Wave::Triangle;
    v.volume = 0.34f;
    v.envelope = {0.01f, 0.25f, 0.45f, 0.25f};
  } else {
    v.wave = synth::Wave::Square;
    v.duty = 0.25f;
    v.volume = 0.2f;
    v.envelope = {0.004f, 0.09f, 0.6f, 0.07f};
    v.lowpass = 5200.0f;
  }
  v.frequency = hz;
  v.duration = hold;
  v.vibratoDepth = 0.006f;
  v.vibratoRate = 5.5f;
  // Vibrato waits 0.18 s, so short notes stay plain. A single eighth at 160 bpm is held 0.1875 *
  // 0.92 = 0.1725 s and ends its hold first; longer notes get the wobble.
  v.vibratoDelay = 0.18f;
  return v;
}

// Doubles the lead an octave higher in gentle scores. renderScore() puts it on the pad bus, so it
// misses the lead's echo.
synth::Tone bell(float hz, float hold) {
  synth::Tone v;
  v.wave = synth::Wave::Sine;
  v.frequency = hz * 2.0f;
  v.duration = hold;
  v.volume = 0.07f;
  v.envelope = {0.002f, 0.3f, 0.0f, 0.1f};
  return v;
}

synth::Tone bass(float hz, float hold, bool gentle) {
  synth::Tone v;
  v.wave = gentle ? synth::Wave::Sine : synth::Wave::Triangle;
  // One octave below the chord tone: a root at 220 Hz sounds at 110 Hz.
  v.frequency = hz / 2.0f;
  v.duration = hold;
  v.volume = gentle ? 0.28f : 0.32f;
  v.envelope = {0.003f, 0.12f, 0.65f, 0.05f};
  return v;
}

// A quiet square at the same pitch as bass(), adding the overtones a triangle has little of. The
// low-pass keeps it from reaching up into the melody; gentle scores leave it out.
synth::Tone bassBite(float hz, float hold) {
  synth::Tone v;
  v.wave = synth::Wave::Square;
  v.duty = 0.5f;
  v.frequency = hz / 2.0f;
  v.duration = hold;
  v.volume = 0.07f;
  v.lowpass = 900.0f;
  v.envelope = {0.002f, 0.08f, 0.4f, 0.04f};
  return v;
}

synth::Tone arp(float hz, float stepSeconds, bool gentle) {
  synth::Tone v;
  v.wave = gentle ? synth::Wave::Sine : synth::Wave::Square;
  v.duty = 0.125f;
  v.frequency = hz * 2.0f;
  // Sounding for 0.6 of the step leaves a gap before the next one, so repeated pitches stay
  // distinct.
  v.duration = stepSeconds * 0.6f;
  v.volume = gentle ? 0.09f : 0.055f;
  v.lowpass = gentle ? 0.0f : 3800.0f;
  v.envelope = {0.002f, 0.06f, 0.25f, 0.06f};
  return v;
}

// Adds one grid slot to the track. Gentle scores scale each hit by 0.6 here and the drum bus by
// 0.8 in the mix, so their dry drums end at 0.48 of the plain level.
void drum(synth::Track& out, char kind, float at, std::uint32_t seed, bool gentle) {
  float g = gentle ? 0.6f : 1.0f;
  switch (kind) {
    case 'k': {
      out.add(at,
              synth::voice(synth::Wave::Sine, 150.0f, 42.0f, 0.11f, 0.5f * g, {0.001f, 0.11f, 0.0f, 0.06f}));
      out.add(at, noiseBurst(0.004f, 0.12f * g, {0.0005f, 0.004f, 0.0f, 0.004f}, seed, {.lowpass = 2500.0f}));
      break;
    }
    case 's': {
      out.add(at, synth::voice(synth::Wave::Triangle, 200.0f, 150.0f, 0.05f, 0.22f * g,
                               {0.001f, 0.05f, 0.0f, 0.04f}));
      out.add(at, noiseBurst(0.1f, 0.22f * g, {0.001f, 0.12f, 0.0f, 0.05f}, seed,
                             {.lowpass = 7000.0f, .highpass = 1200.0f}));
      break;
    }
    case 'h':
    case 'o': {
      // The two hats differ only in length. Hits are simply added, so a closed hat does not cut
      // off an open one still ringing.
      bool open = kind == 'o';
      out.add(at, noiseBurst(open ? 0.1f : 0.02f, 0.07f * g, {0.0005f, open ? 0.12f : 0.025f, 0.0f, 0.03f},
                             seed, {.highpass = 6000.0f}));
      break;
    }
    case '.':
      break;
    default:
      throw std::invalid_argument(std::string("unknown drum '") + kind + "'");
  }
}

}  // namespace

// The text fields are views of string literals, which live as long as the program, so a copied
// Score stays valid. Each melody must hold eight eighths per chord: 16 chords need 128 tokens, the
// 12 of the menu 96. The name is also part of the path a clip is registered under.
const std::vector<Score>& scores() {
  static const std::vector<Score> s{
      // Bright and bouncy: the town and meadows.
      {"Campaign Music",
       140.0f,
       {"C", "Am", "F", "G", "C", "Am", "F", "C", "F", "G", "Em", "Am", "F", "G", "C", "G7"},
       R"(
E5 G5 C6 G5 A5 G5 E5 -  | C5 E5 A5 G5 E5 - C5 -  | F5 A5 C6 A5 G5 F5 E5 D5 | D5 - G5 - B4 - D5 .  |
E5 G5 C6 G5 A5 G5 E5 -  | C5 E5 A5 B5 C6 - A5 -  | F5 E5 F5 A5 G5 - E5 D5  | C5 - - . G4 . C5 .   |
A5 - A5 G5 F5 - A5 -    | G5 - B5 - D6 - B5 -    | E5 - G5 - B5 A5 G5 E5   | A5 - - G5 A5 - C6 -  |
C6 - A5 - F5 - A5 C6    | B5 - G5 - D5 - G5 B5   | C6 - G5 E5 C5 - E5 G5   | D5 - G5 - B5 - D6 .  |
)",
       "R - r R 5 - r 5",
       "1 3 5 8 5 3 1 3 1 3 5 8 5 3 5 3",
       "k . h . s . h . k . k h s . h .",
       "k . h . s . h k k . s . s s s s",
       false},
      // Driving minor: a boss is here.
      {"Boss Music",
       160.0f,
       {"Am", "Am", "F", "G", "Am", "Am", "F", "E", "Am", "F", "G", "E", "Am", "F", "Dm", "E7"},
       R"(
A4 - C5 - E5 - A5 G5    | E5 - C5 - D5 E5 C5 -   | F5 - A5 - C6 - A5 F5    | G5 - B5 - D6 - B5 G5 |
A5 - E5 - A5 B5 C6 -    | B5 A5 G5 - E5 - C5 -   | D5 - F5 - A5 G5 F5 D5   | E5 - G#5 - B5 - E5 . |
A5 . A5 . C6 B5 A5 E5   | F5 . F5 . A5 G5 F5 C5  | G5 . G5 . B5 A5 G5 D5   | E5 - G#5 - B5 - D6 - |
C6 B5 A5 E5 C6 B5 A5 E5 | A5 G5 F5 C5 A5 G5 F5 C5 | F5 - A5 - D6 - C6 B5   | B5 - G#5 - E5 - . .  |
)",
       "R r R r 5 r R r",
       "1 5 8 5 1 5 8 5 3 5 8 5 3 5 8 5",
       "k . h h s . h h k k h h s . h o",
       "k . h h s . h h k . s s k s s s",
       false},
      // Calm and warm: the main menu.
      {"Menu Music",
       100.0f,
       {"G", "Em", "C", "D", "G", "Bm", "C", "D", "Em", "C", "Am", "D7"},
       R"(
D5 - G5 - B5 - A5 G5    | E5 - - - G5 - B4 -     | C5 - E5 - G5 - E5 C5    | D5 - - - A4 - . .    |
B4 - D5 - G5 - B5 A5    | F#5 - - - D5 - B4 -    | C5 E5 G5 - A5 G5 E5 -   | D5 - F#5 - A5 - . .  |
G5 - B5 - E6 - D6 B5    | C6 - B5 - A5 - G5 E5   | A5 - C6 - B5 - A5 F#5   | D5 - - - - - . .     |
)",
       "R - - 5 r - 5 -",
       "1 5 8 3 8 5 1 5 1 5 8 3 8 5 3 5",
       "k . . . h . . . s . . . h . . h",
       "k . . . h . . . s . h . s . h h",
       true},
  };
  return s;
}

// Four beats to a bar. At 140 bpm, 16 bars last 16 * 4 * 60 / 140, about 27.4 s. The tail is not
// counted, since it folds back into the loop.
float scoreSeconds(const Score& score) {
  return static_cast<float>(score.chords.size()) * 4.0f * 60.0f / score.bpm;
}

// Works in two passes: first the score is checked and its notes are placed on four buses by time,
// then the buses are rendered and mixed in blocks. A malformed score throws during the first pass,
// before any mixing.
engine::AudioClip renderScore(const Score& score) {
  // An eighth is half a beat, hence 30 / bpm: 0.1875 s at 160 bpm, and half that for a sixteenth.
  const float eighth = 30.0f / score.bpm, sixteenth = eighth / 2.0f;
  const std::size_t bars = score.chords.size();
  std::vector<Chord> chords;
  for (auto c : score.chords) chords.push_back(parseChord(c));

  synth::Track leadBus, padBus, bassBus, drumBus;
  // Melody: notes held over the "-" that follow them.
  auto mel = tokens(score.melody);
  // Melody tokens are placed by index alone, so one too many or too few would shift the tune
  // against its chords.
  if (mel.size() != bars * 8)
    throw std::invalid_argument(std::string(score.name) + ": melody has " + std::to_string(mel.size()) +
                                " eighths, expected " + std::to_string(bars * 8));
  for (std::size_t i = 0; i < mel.size(); ++i) {
    // The loop also visits the "-" tokens a note has already counted into its length, and passes
    // over them here. A "-" after a rest has nothing to hold and is silent.
    if (mel[i] == "-" || mel[i] == ".") continue;
    // Holds run across bar lines, since the bar marks are gone by now, but stop at the end of the
    // piece and do not wrap to its start.
    std::size_t len = 1;
    while (i + len < mel.size() && mel[i + len] == "-") ++len;
    float hz = synth::noteFrequency(mel[i]);
    float hold = eighth * len * 0.92f;
    // Times come from the index, not a running sum, so rounding does not build up over the piece.
    leadBus.add(i * eighth, lead(hz, hold, score.gentle));
    if (score.gentle) padBus.add(i * eighth, bell(hz, hold));
  }
  auto bassPattern = tokens(score.bass);
  auto arpPattern = tokens(score.arpeggio);
  auto groove = tokens(score.groove), fill = tokens(score.fill);
  // The loops below index these lists up to 8 and 16 without further checks, so the sizes must be
  // right before they start.
  if (bassPattern.size() != 8 || arpPattern.size() != 16 || groove.size() != 16 || fill.size() != 16)
    throw std::invalid_argument(std::string(score.name) + ": patterns need 8 bass eighths and 16 sixteenths");
  // Goes up for each slot, rests included, so hits differ in their noise while the same score
  // gives the same drums on each render.
  std::uint32_t seed = 1;
  for (std::size_t bar = 0; bar < bars; ++bar) {
    const Chord& ch = chords[bar];
    float barStart = bar * 8 * eighth;
    for (std::size_t i = 0; i < 8; ++i) {
      char sym = bassPattern[i][0];
      if (sym == '-' || sym == '.') continue;
      // Unlike the melody, a bass hold ends with the bar, because the chord may change there. In
      // "R - 5 - r - 5 -" each note lasts two eighths; a "-" opening the pattern would be silent.
      std::size_t len = 1;
      while (i + len < 8 && bassPattern[i + len][0] == '-') ++len;
      float hz = ch.tone(sym);
      bassBus.add(barStart + i * eighth, bass(hz, eighth * len * 0.85f, score.gentle));
      if (!score.gentle) bassBus.add(barStart + i * eighth, bassBite(hz, eighth * len * 0.6f));
    }
    for (std::size_t i = 0; i < 16; ++i) {
      // Only "." rests here. A "-" would reach Chord::tone() and throw.
      char sym = arpPattern[i][0];
      if (sym == '.') continue;
      padBus.add(barStart + i * sixteenth, arp(ch.tone(sym), sixteenth, score.gentle));
    }
    // Counting bars from 0, the fill takes 3, 7, 11 and so on. With a bar count divisible by four
    // it also leads back into the start of the loop.
    const auto& drums = (bar % 4 == 3) ? fill : groove;
    for (std::size_t i = 0; i < 16; ++i)
      drum(drumBus, drums[i][0], barStart + i * sixteenth, seed++, score.gentle);
  }

  // The piece and its ringing tail, played a block at a time so no bus is ever held whole:
  // the buses are made block by block, then the lead's echo, the room they share and the
  // mix run sample by sample, and the mix folds into the loop as it comes.
  const std::size_t length = std::max({synth::secondsToSamples(scoreSeconds(score) + 2.0f), leadBus.length(),
                                       padBus.length(), bassBus.length(), drumBus.length()});
  const float leadSend = score.gentle ? 0.35f : 0.22f, drumLevel = score.gentle ? 0.8f : 1.0f;
  // The echo falls three eighths behind the lead, 0.5625 s at 160 bpm, so its repeats stay on the
  // beat grid at any tempo.
  synth::Echo leadEcho(eighth * 3.0f, 0.3f, score.gentle ? 0.45f : 0.25f);
  // One room for the whole band: each bus sends some of itself to it.
  synth::Room room(0.74f, 0.33f);
  synth::LoopFold loop(synth::secondsToSamples(scoreSeconds(score)));
  constexpr std::size_t kBlock = 4096;
  std::vector<float> blocks(4 * kBlock);
  float* const leadBlock = blocks.data();
  float* const padBlock = leadBlock + kBlock;
  float* const bassBlock = padBlock + kBlock;
  float* const drumBlock = bassBlock + kBlock;
  // Echo, room and loop carry state from one sample to the next, so blocks must run in order with
  // no gaps.
  for (std::size_t from = 0; from < length; from += kBlock) {
    // The last block may be short: a length of 10000 runs as 4096, 4096 and 1808.
    const std::size_t n = std::min(kBlock, length - from);
    leadBus.render(leadBlock, from, n);
    padBus.render(padBlock, from, n);
    bassBus.render(bassBlock, from, n);
    drumBus.render(drumBlock, from, n);
    for (std::size_t i = 0; i < n; ++i) {
      // Sums start from zero and add in a fixed order, so every sample is what summing
      // whole buses gives.
      const float leadSample = leadEcho.next(leadBlock[i]);
      // The lead enters the room with its echo already on it, and the drums before drumLevel is
      // applied. The bass sends nothing, which keeps the low end dry.
      float send = 0.0f;
      send += leadSample * leadSend;
      send += padBlock[i] * 0.3f;
      send += drumBlock[i] * 0.06f;
      const float wet = room.next(send);
      float mixed = 0.0f;
      mixed += leadSample;
      mixed += padBlock[i];
      mixed += bassBlock[i];
      mixed += drumBlock[i] * drumLevel;
      mixed += wet;
      // The mix overwrites the lead block in place, which works because this sample of the lead
      // was read at the top of the loop.
      leadBlock[i] = mixed;
    }
    loop.add(leadBlock, n);
  }
  return std::move(loop).toClip(0.8f, std::string(score.name));
}

}  // namespace game::content::sound
