// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the active scene into the bot's World, as a player sees the screen (and the few
// rhythms a player learns: force fields, fire-spirit forms, fuses to the frame).
#include <optional>

#include "support/arenabot/BotWorld.h"

namespace engine {
class Scene;
}
namespace game {
class Player;
}

namespace test_support::arenabot {

/// The board as it is now, or nothing without a hero on a tile map; `hero` gets the hero.
/// With `foreseeFollowers` the followers with a way to the hero are marked `followsField`
/// (and a creature that has just blinked in is harmless for what is left of its flicker);
/// without, every creature is feared as one that may come any way.
std::optional<World> readWorld(engine::Scene& scene, game::Player*& hero, bool foreseeFollowers);

}  // namespace test_support::arenabot
