// SPDX-License-Identifier: GPL-3.0-or-later
// Plays campaign levels headless from a fresh record with the campaign's autoplayer
// (tests/support/CampaignAutoplayer.h), by the hero's keys alone, and prints for each level
// the seeds tried, whether it was won (the portal passed within the level's clock), the
// seconds of play of the winning life and the deaths on the way.
//
//   autoplay [--levels A-B | --level N] [--seeds N] [--first-seed S] [--verbose]
//
// Seeds are tried in turn until one wins; --seeds is how many at most. The exit status is 0
// when every level asked for was won.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/AssetPaths.h"
#include "game/persistence/DataStore.h"
#include "support/CampaignAutoplayer.h"
#include "support/CampaignRunner.h"

int main(int argc, char** argv) {
  int from = 1, to = 64, seeds = 5;
  std::uint32_t first = 1;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--levels") {
      const std::string r = next();
      const auto dash = r.find('-');
      from = std::atoi(r.substr(0, dash).c_str());
      to = dash == std::string::npos ? from : std::atoi(r.substr(dash + 1).c_str());
    } else if (a == "--level") {
      from = to = std::atoi(next().c_str());
    } else if (a == "--seeds") {
      seeds = std::atoi(next().c_str());
    } else if (a == "--first-seed") {
      first = static_cast<std::uint32_t>(std::atol(next().c_str()));
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "autoplay: unknown flag %s\n", a.c_str());
      return 2;
    }
  }
  if (from < 1 || to > 64 || from > to || seeds < 1) {
    std::fprintf(stderr, "autoplay: levels are 1 to 64 and seeds at least 1\n");
    return 2;
  }
  const std::string levels = engine::app::assetPath("levels").string();
  std::printf("| level | seeds tried | won | seconds | deaths |\n| --- | --- | --- | --- | --- |\n");
  int won = 0;
  for (int level = from; level <= to; ++level) {
    test_support::LevelRunResult r;
    int tried = 0;
    int deaths = 0;
    for (int k = 0; k < seeds && !r.won; ++k) {
      ++tried;
      test_support::LevelRunOptions o;
      o.buildIndex = level;
      o.seed = first + static_cast<std::uint32_t>(k);
      o.verbose = verbose;
      r = test_support::playCampaignLevel(o, levels, [verbose](std::uint32_t seed) {
        auto bot = std::make_shared<test_support::CampaignAutoplayer>(seed);
        bot->verbose = verbose && std::getenv("AUTOPLAY_THOUGHTS");
        bot->showDeaths = verbose && std::getenv("AUTOPLAY_DEATHS");
        if (const char* every = std::getenv("AUTOPLAY_BOARDS"); verbose && every)
          bot->boardEvery = std::atoi(every);
        return [bot](engine::Scene& scene) { return bot->think(scene); };
      });
      deaths += r.deaths;
      if (verbose || !r.won)
        std::fprintf(stderr, "  %s seed %u: %s in %.0f s;%s\n", game::DataStore::stageName(level).c_str(),
                     o.seed,
                     r.won      ? "won"
                     : r.passed ? "passed late"
                                : "lost",
                     static_cast<double>(r.seconds), r.causes.c_str());
    }
    won += r.won ? 1 : 0;
    std::printf("| %s | %d | %s | %.1f | %d |\n", game::DataStore::stageName(level).c_str(), tried,
                r.won ? "yes" : "no", static_cast<double>(r.seconds), deaths);
    std::fflush(stdout);
  }
  std::printf("\n%d of %d levels won\n", won, to - from + 1);
  return won == to - from + 1 ? 0 : 1;
}
