// SPDX-License-Identifier: GPL-3.0-or-later
// The computer players' planner on the largest maze, 41 x 15: pillars on every second
// cell, blocks on a third of the rest, six bombs ticking (two of them chained), a blast
// burning and four players. One decision of a battle bot is: fill the board from what it
// sees, build the danger map, and let the tactics decide (escape, the bomb rule, traps,
// routes, digging). Each benchmark also counts what it allocates per call, which after the
// first calls is nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "game/modes/battle/BattleTactics.h"
#include "game/planner/Planner.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting every allocation of the program: the planner's, and anything it calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using game::planner::Board;
using game::planner::Cell;

constexpr int kWidth = 41;
constexpr int kHeight = 15;

/// What a bot sees, kept apart from the board it is copied onto each decision.
struct Sight {
  std::vector<Cell> walls, blocks;
  std::vector<game::planner::BombSight> bombs;
  std::vector<game::planner::PlayerSight> players;

  Sight() {
    std::mt19937 dice(7);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool rim = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
        if (rim || (x % 2 == 0 && y % 2 == 0))
          walls.push_back({x, y});
        else if (x + y > 4 && dice() % 3 == 0)
          blocks.push_back({x, y});
      }
    for (Cell c : {Cell{1, 1}, Cell{kWidth - 2, kHeight - 2}, Cell{1, kHeight - 2}, Cell{kWidth - 2, 1}})
      std::erase(blocks, c);
    bombs = {{{5, 3}, 1.2f, 3, 2},  {{7, 3}, 2.4f, 2, 3},   {{21, 7}, 1.4f, 4, 4},
             {{23, 7}, 2.0f, 2, 2}, {{33, 11}, 1.8f, 3, 3}, {{11, 9}, 2.2f, 2, 4}};
    for (auto& b : bombs) std::erase(blocks, b.cell);
    players = {{{3, 3}, 1, 4.0f, true, {3, 3}, 0.0f},
               {{22, 5}, 2, 3.5f, false, {22, 5}, 0.0f},
               {{31, 11}, 3, 3.5f, false, {31, 11}, 0.0f},
               {{9, 9}, 4, 3.5f, false, {9, 9}, 0.0f}};
    for (auto& p : players) std::erase(blocks, p.cell);
    // A way out of the middle: the blocks around the bombs and players there are broken.
    for (int x = 17; x <= 27; ++x)
      for (int y = 3; y <= 9; ++y) std::erase(blocks, Cell{x, y});
  }

  void fill(Board& board) const {
    board.reset({0, 0}, kWidth, kHeight);
    for (Cell c : walls) board.setWall(c);
    for (Cell c : blocks) board.setBlock(c);
    for (const auto& b : bombs) board.addBomb(b);
    board.addBlast({{15, 3}, 0.3f});
    board.addPowerUp({17, 5});
    for (const auto& p : players) board.addPlayer(p);
  }
};

void countAllocations(benchmark::State& state, long before) {
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                     static_cast<double>(state.iterations()));
}

void BM_DangerMap(benchmark::State& state) {
  const Sight sight;
  game::planner::Planner planner;
  sight.fill(planner.board());
  planner.analyse();
  const long before = allocations.load();
  for (auto _ : state) {
    planner.analyse();
    benchmark::DoNotOptimize(planner.danger().lastEnd());
  }
  countAllocations(state, before);
}
BENCHMARK(BM_DangerMap);

void BM_EscapeFromABlast(benchmark::State& state) {
  const Sight sight;
  game::planner::Planner planner;
  sight.fill(planner.board());
  planner.analyse();
  // Standing on the bomb that goes first, in the middle of the maze.
  const game::planner::Mover onTheBomb{{21, 7}, 0.25f};
  const bool found = planner.escape(onTheBomb).found;
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(planner.escape(onTheBomb).found);
  countAllocations(state, before);
  state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_EscapeFromABlast);

void BM_BombRule(benchmark::State& state) {
  const Sight sight;
  game::planner::Planner planner;
  sight.fill(planner.board());
  planner.analyse();
  const game::planner::BombSight bomb{{22, 5}, 2.5f, 3, 2};
  planner.mayLay(bomb, {{22, 5}, 1.0f / 3.5f});
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(planner.mayLay(bomb, {{22, 5}, 1.0f / 3.5f}));
  countAllocations(state, before);
}
BENCHMARK(BM_BombRule);

void BM_RoutesOverTheWholeMaze(benchmark::State& state) {
  const Sight sight;
  game::planner::Planner planner;
  sight.fill(planner.board());
  planner.analyse();
  const game::planner::Mover bot{{22, 5}, 1.0f / 3.5f};
  const auto reached = planner.routesFrom(bot).order().size();
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(planner.routesFrom(bot).order().size());
  countAllocations(state, before);
  state.counters["cells"] = static_cast<double>(reached);
}
BENCHMARK(BM_RoutesOverTheWholeMaze);

/// A whole decision of each of the three bots, in turn: the board filled from its sight,
/// the danger map built, the tactics asked.
void BM_BotDecision(benchmark::State& state) {
  const Sight sight;
  game::planner::Planner planner;
  game::BattleTactics tactics;
  const auto level = static_cast<game::BotLevel>(state.range(0));
  auto decideAll = [&] {
    int moves = 0;
    for (std::size_t i = 1; i < sight.players.size(); ++i) {
      sight.fill(planner.board());
      planner.analyse();
      game::BotSelf self;
      self.cell = sight.players[i].cell;
      self.number = sight.players[i].number;
      self.cellTime = 1.0f / sight.players[i].speed;
      moves += tactics.decide(planner, self, level, 0.5f).heading;
    }
    return moves;
  };
  decideAll();
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(decideAll());
  countAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_BotDecision)->Arg(0)->Arg(1)->Arg(2)->ArgName("level");

}  // namespace
