// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every synthesised sound as a WAV and a spectrogram picture (PPM), for
// checking the sound while making it. Not part of the build; see build.sh here.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/content/sound/Music.h"
#include "game/content/sound/SoundCues.h"

namespace {

// Renders every cue, then every score, into clips held in memory, and only afterwards writes each
// clip as a sound file and a picture, so the printed time covers synthesis alone. Both writers
// just read the clip and take a finished path, which main builds from the clip's name.
void writeWav(const engine::AudioClip& c, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t bytes = static_cast<std::uint32_t>(c.samples.size() * 2);
  f.write("RIFF", 4);
  // Counts all that follows this field: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
  // chunk's head, then the samples.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM; the next 1 is the channel count, which makes a frame two bytes.
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(c.sampleRate));
  u32(static_cast<std::uint32_t>(c.sampleRate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(c.samples.data()), bytes);
}

// Log-frequency spectrogram: 96 bins from 55 Hz to 8 kHz, one column per 20 ms, with
// the waveform's envelope drawn beneath.
void writeSpectrogram(const engine::AudioClip& c, const std::string& path) {
  const int hop = c.sampleRate / 50, win = 1024, bins = 96, wave = 40;
  // The extra column holds the samples left after the last full hop, and gives an empty clip a
  // width of one.
  int cols = static_cast<int>(c.samples.size()) / hop + 1;
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << cols << " " << (bins + wave) << "\n255\n";
  std::vector<unsigned char> img(static_cast<std::size_t>(cols * (bins + wave) * 3), 0);
  for (int x = 0; x < cols; ++x) {
    int start = x * hop;
    for (int b = 0; b < bins; ++b) {
      // Equal steps in b are equal ratios of pitch, about 13 bins to the octave; b = 95 lands on
      // 8000 Hz.
      double hz = 55.0 * std::pow(8000.0 / 55.0, b / double(bins - 1));
      double re = 0, im = 0;
      for (int i = 0; i < win; ++i) {
        int idx = start + i;
        if (idx >= static_cast<int>(c.samples.size())) break;
        // A Hann window fades both ends of the slice, so its cut edges do not smear across the
        // bins.
        double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / win);
        double s = c.samples[static_cast<std::size_t>(idx)] / 32768.0 * w;
        double ph = 2 * M_PI * hz * i / c.sampleRate;
        re += s * std::cos(ph);
        im += s * std::sin(ph);
      }
      // A full-scale sine sums to about win / 4 under this window, so it reads as 1, or 0 dB.
      double mag = std::sqrt(re * re + im * im) / (win / 4.0);
      // The small term keeps the logarithm finite on silence.
      double db = 20 * std::log10(mag + 1e-6);
      // -60 dB and below give 0, -30 dB gives 127, 0 dB gives 255.
      int v = static_cast<int>(std::clamp((db + 60.0) / 60.0, 0.0, 1.0) * 255);
      // Picture rows run downwards, so bin 0 goes to row 95 and low notes sit at the bottom.
      std::size_t p = static_cast<std::size_t>(((bins - 1 - b) * cols + x) * 3);
      img[p] = static_cast<unsigned char>(v);
      img[p + 1] = static_cast<unsigned char>(v * v / 255);
      img[p + 2] = static_cast<unsigned char>(255 - v / 2);
    }
    int peak = 0;
    for (int i = 0; i < hop && start + i < static_cast<int>(c.samples.size()); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(c.samples[static_cast<std::size_t>(start + i)])));
    // A peak of 16384 fills 20 of the 40 rows.
    int h = peak * wave / 32768;
    for (int y = 0; y < h; ++y) {
      std::size_t p = static_cast<std::size_t>(((bins + wave - 1 - y) * cols + x) * 3);
      img[p] = 120;
      img[p + 1] = 220;
      img[p + 2] = 120;
    }
  }
  f.write(reinterpret_cast<const char*>(img.data()), static_cast<std::streamsize>(img.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // The folder must already exist, since opening a stream does not create it.
  std::string out = argc > 1 ? argv[1] : "/tmp/sound";
  using namespace game::content::sound;
  auto t0 = std::chrono::steady_clock::now();
  std::vector<engine::AudioClip> clips;
  for (const auto& cue : cues()) clips.push_back(cue.make());
  for (const auto& s : scores()) clips.push_back(renderScore(s));
  auto t1 = std::chrono::steady_clock::now();
  std::printf("synthesised in %.1f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
  for (const auto& c : clips) {
    std::string base = out + "/" + c.name;
    for (auto& ch : base)
      if (ch == ' ') ch = '_';
    writeWav(c, base + ".wav");
    writeSpectrogram(c, base + ".ppm");
    int peak = 0;
    for (auto s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    std::printf("%-16s %6.2f s  peak %5d\n", c.name.c_str(), c.length(), peak);
  }
  return 0;
}
