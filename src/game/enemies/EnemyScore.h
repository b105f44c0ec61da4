// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the score of a kill goes: in a scene whose name contains "Survival" the survival
// panel's score, in "Battle" nowhere, elsewhere the campaign panel's score; each becomes
// the kill's points plus the running score (the session's points). The panels sit above
// the creatures, so the score reaches them through the scene links.
//
// Who calls what: enemies call award() when they die. Main thread only.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class EnemyScore {
 public:
  /// Scores a kill of `points` in the scene called `sceneName` on the panel of
  /// `statistic` (the object tagged "Statistic", may be null).
  static void award(engine::GameObject* statistic, std::int32_t points, const std::string& sceneName);
};

}  // namespace game
