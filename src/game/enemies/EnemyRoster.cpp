// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/EnemyRoster.h"

namespace game {

namespace {

// Teleport chances are per frame in percent: 0.3 blinks about every five seconds.
//                name          speed points  side back  on  hero  chase blocked tele   dirs  ghost flat
const std::array<EnemyKindValues, 12> kLaterRoster{{
    {"Snail", 0.8f, 150, {10, 5, 85, 0}, false, false, 0.0f, false, false, 0x9A5AE6FFu},
    {"Bee", 2.0f, 350, {45, 15, 40, 0}, false, false, 0.0f, false, false, 0xFFD23FFFu},
    {"Turtle", 1.2f, 300, {0, 0, 0, 0}, false, true, 0.0f, false, false, 0x2F8A4AFFu},
    {"Jelly", 1.0f, 600, {30, 10, 60, 0}, false, false, 0.0f, false, true, 0xD2A8FFD8u},
    {"Spider", 2.0f, 900, {35, 10, 45, 10}, false, false, 0.0f, false, false, 0x62369EFFu},
    {"Wolf", 2.5f, 1200, {30, 10, 60, 0}, true, false, 0.0f, true, false, 0x8A93B4FFu},
    {"Imp", 2.5f, 1800, {40, 10, 50, 0}, false, false, 0.3f, false, false, 0xFF8C2EFFu},
    {"Skeleton", 2.0f, 1400, {30, 10, 40, 20}, false, false, 0.0f, true, false, 0xEEF2FAFFu},
    {"Gargoyle", 2.0f, 2500, {30, 10, 60, 0}, false, false, 0.4f, false, false, 0x2AB0B0FFu},
    {"Wizard", 2.5f, 4500, {30, 10, 60, 0}, true, false, 0.25f, true, false, 0x9A5AE6FFu},
    {"Demon", 2.8f, 6000, {30, 10, 60, 0}, true, false, 0.15f, true, false, 0xA8283CFFu},
    {"CoinMimic", 3.0f, 5000, {40, 10, 50, 0}, true, false, 0.0f, false, false, 0xB0723CFFu},
}};

}  // namespace

// Hands out a reference to the table itself, so the entries live for the whole program and callers
// can hold on to them.
const std::array<EnemyKindValues, 12>& laterEnemyRoster() { return kLaterRoster; }

// Expects registerEnemyTemplates() to have run: the layer rules between creatures are set there
// and not here, and makeEnemyTemplate() loads the "Points" pop-up, which must already be
// registered.
void registerLaterEnemyTemplates() {
  for (const EnemyKindValues& kind : kLaterRoster) {
    // Goes before the template, which refers to its controller by the path registered here, such
    // as "Controllers/Enemies/Snail".
    registerEnemyKindClips(kind);
    // The returned reference can be dropped because the template stays registered, for example
    // under both "Enemy/Snail" and "Enemies Prefabs/Snail".
    makeEnemyTemplate(kind);
  }
}

}  // namespace game
