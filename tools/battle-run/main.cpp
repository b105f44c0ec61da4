// SPDX-License-Identifier: GPL-3.0-or-later
// Headless battle matches on the game's arenas, one per seed, with the bots of the level
// asked for; prints each match (who fell, whose blast, the verdict, the length in seconds of
// play) and the median length.
//
//   battle-run [--seeds N] [--first-seed S] [--players P] [--humans H]
//              [--level easy|normal|hard] [--max-seconds T] [--events]
//
// With --humans 1 the first place is a hero nobody plays: it stands where it starts. The
// last line then also counts the matches in which a bot's blast killed it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/AssetPaths.h"
#include "support/BattleRunner.h"

int main(int argc, char** argv) {
  test_support::BattleRunOptions options;
  int seeds = 20;
  std::uint32_t first = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--seeds") {
      seeds = std::atoi(next().c_str());
    } else if (a == "--first-seed") {
      first = static_cast<std::uint32_t>(std::atol(next().c_str()));
    } else if (a == "--players") {
      options.players = std::clamp(std::atoi(next().c_str()), 2, 4);
    } else if (a == "--humans") {
      options.humans = std::clamp(std::atoi(next().c_str()), 0, options.players);
    } else if (a == "--events") {
      options.printEvents = true;
    } else if (a == "--max-seconds") {
      options.maxSeconds = static_cast<float>(std::atof(next().c_str()));
    } else if (a == "--level") {
      const std::string l = next();
      if (l == "easy")
        options.level = game::BotLevel::EASY;
      else if (l == "hard")
        options.level = game::BotLevel::HARD;
      else if (l == "normal")
        options.level = game::BotLevel::NORMAL;
      else {
        std::fprintf(stderr, "battle-run: --level is easy, normal or hard, not \"%s\"\n", l.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "battle-run: unknown flag %s\n", a.c_str());
      return 2;
    }
  }
  const std::string levels = engine::app::assetPath("levels").string();
  std::vector<float> lengths;
  int ended = 0, heroKilledByBot = 0;
  for (int k = 0; k < seeds; ++k) {
    options.seed = first + static_cast<std::uint32_t>(k);
    const auto r = test_support::runBattleMatch(options, levels);
    std::printf("seed %3u  %-12s %-8s %6.1f s  bombs %3d ", options.seed, r.arena.c_str(),
                !r.ended   ? "running"
                : r.winner ? ("P" + std::to_string(r.winner) + " won").c_str()
                           : "draw",
                static_cast<double>(r.seconds), r.bombsLaid);
    bool heroByBot = false;
    for (const auto& kill : r.kills) {
      std::printf(" P%d<-P%d@%.0f", kill.player, kill.by, static_cast<double>(kill.seconds));
      if (kill.hero && kill.by > options.humans) heroByBot = true;
    }
    std::printf("\n");
    ended += r.ended ? 1 : 0;
    heroKilledByBot += heroByBot ? 1 : 0;
    lengths.push_back(r.seconds);
  }
  std::sort(lengths.begin(), lengths.end());
  const float median =
      lengths.empty() ? 0.0f : (lengths[(lengths.size() - 1) / 2] + lengths[lengths.size() / 2]) / 2.0f;
  std::printf("%d of %d matches ended; median length %.1f s of play", ended, seeds,
              static_cast<double>(median));
  if (options.humans > 0) std::printf("; a bot's blast killed an idle hero in %d", heroKilledByBot);
  std::printf("\n");
  return ended == seeds ? 0 : 1;
}
