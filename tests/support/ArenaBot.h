// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player for the campaign's levels (the boss arenas of tools/arena-bot, and every level
// through CampaignAutoplayer): it looks at the level as a player sees it (walls, blocks,
// bombs and their fuses, blasts, creatures and where they are heading, fire and fireballs,
// power-ups, the portal) and answers, once a frame, which arrow key it holds and whether it
// presses the bomb or the remote key. The blasts coming are reckoned by the planner
// (game/planner/DangerMap.h).
//
// How it plays: it walks from cell centre to cell centre. At each centre it first makes sure
// it can outlive every blast, fire and creature it knows of (a search over cells and time),
// then lays a bomb where a creature is likely to be when it goes off, or breaks blocks for
// power-ups and a way through, or walks towards a cell in line with the boss. It only ever
// reads the scene; its own dice are its own, so a run with it repeats exactly.
//
// It sees a little more than a screen shows: the clocks of force fields and fire-spirit
// forms (a player learns their steady rhythm), fuses to the frame and where a vanishing
// boss will show up. It does not see the game's own dice.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {
class Scene;
}

namespace test_support {

struct BotKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  /// Press the bomb key in this frame.
  bool plant = false;
  /// Press the remote key in this frame.
  bool fire = false;
};

/// The keys behind BotKeys: arrows held while asked, Space and Z pressed for one frame.
class BotKeyboard {
 public:
  /// The key changes to inject in this frame, in order.
  std::vector<std::pair<engine::Key, bool>> press(const BotKeys& keys);

 private:
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  std::vector<engine::Key> release_;
};

class ArenaBot {
 public:
  explicit ArenaBot(std::uint32_t seed = 1) : rng_(seed) {}

  /// Reads the active scene and says what to press in the coming frame.
  BotKeys think(engine::Scene& scene);

  /// What the bot was about, for a person watching (one short line).
  const std::string& thought() const { return thought_; }

  /// Draw the board as the bot saw it at each think (for a person reading a log).
  bool drawBoards = false;
  /// The board of the last think, when `drawBoards`.
  const std::string& board() const { return board_; }

  struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
  };

 private:
  std::mt19937 rng_;
  bool moving_ = false;
  Cell from_{};
  Cell target_{};
  /// Where the bot means to lay its next bomb, and since when.
  bool hasGoal_ = false;
  Cell goal_{};
  float goalSince_ = 0.0f;
  std::string thought_;
  std::string board_;
  /// Followers are foreseen step by step (decided for the life when play starts).
  bool foreseeFollowers_ = false;
  bool followersCounted_ = false;
  /// Nine or more followers when play starts (most of them blink about).
  bool crowd_ = false;
};

}  // namespace test_support
