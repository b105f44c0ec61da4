// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the game's content: drawing and packing every sprite, and
// synthesising every sound and music loop. Both run once per process.
#include <benchmark/benchmark.h>

#include "game/content/art/RegisterArt.h"
#include "game/content/sound/RegisterSounds.h"

static void BM_DrawAndPackArt(benchmark::State& state) {
  for (auto _ : state) {
    auto book = game::content::drawArtBook();
    auto sprites = book.pack();
    benchmark::DoNotOptimize(sprites.data());
  }
}
BENCHMARK(BM_DrawAndPackArt)->Unit(benchmark::kMillisecond);

static void BM_SynthesiseSounds(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = game::content::synthesiseSounds();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);
