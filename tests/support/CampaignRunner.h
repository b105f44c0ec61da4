// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Headless campaign levels for the tests and tools/autoplay: the real level scene, from a
// fresh player record, played frame by frame as the game steps them by a player that only
// presses keys (the arrows, the bomb key Space and the remote key Z, as a keyboard would),
// until the portal leads on, the lives run out or the frames do. Each run starts from a
// fresh engine with its own seed.
#include <cstdint>
#include <functional>
#include <string>

#include "support/ArenaBot.h"

namespace engine {
class Scene;
}

namespace test_support {

struct LevelRunOptions {
  /// 1 .. 64.
  int buildIndex = 1;
  std::uint32_t seed = 1;
  /// Prints what the player is about, now and then.
  bool verbose = false;
};

struct LevelRunResult {
  /// The portal was passed before the level's clock ran out.
  bool won = false;
  /// The portal was passed at all (perhaps after the clock's chasers came).
  bool passed = false;
  /// The scene that followed the level (empty when none did).
  std::string next;
  /// Seconds of play of the life that passed the portal (or of the last life).
  float seconds = 0.0f;
  int deaths = 0;
  /// What hit the hero each time it died ("Explosion", an enemy's name, ...), with the
  /// second of its life, and "clock" where the level's clock ran out.
  std::string causes;
};

/// Says what to press in the coming frame, seeing the scene as a player does.
using KeyPlayer = std::function<BotKeys(engine::Scene&)>;

/// Plays one level; `makePlayer` is asked for a fresh player for each life.
LevelRunResult playCampaignLevel(const LevelRunOptions& options, const std::string& levelsFolder,
                                 const std::function<KeyPlayer(std::uint32_t seed)>& makePlayer);

}  // namespace test_support
