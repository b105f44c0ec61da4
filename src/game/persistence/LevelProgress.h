// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Campaign progress as the menus read it. The stored record names the level to
// continue from as a scene ("Stage 2-3"), while level select works with the
// short form "2-3"; this is the one place that turns one into the other. It
// also keeps the passed-level marks: one comma-separated entry per level, in
// stage and level order, holding the letter of the difficulty the level was
// passed on ("N", "E" or "H"; empty while not passed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/Difficulty.h"
#include "game/persistence/PlayerData.h"

namespace game {

struct LevelNumber {
  std::int32_t stage = 1;
  std::int32_t level = 1;
  bool operator==(const LevelNumber&) const = default;
};

class LevelProgress {
 public:
  static constexpr std::int32_t kStages = 8;
  static constexpr std::int32_t kLevelsPerStage = 8;

  /// Stage and level of "S-L", "Stage S-L" or any "<word> S-L" (a level
  /// button's name), with S and L in 1..8. Nothing for anything else.
  static std::optional<LevelNumber> parse(const std::string& text);
  /// The short form "S-L" of a stored `playedLevel`; "1-1" when it is empty or
  /// not a campaign level.
  static std::string shortForm(const std::string& playedLevel);
  /// "S-L".
  static std::string shortForm(LevelNumber level);
  /// "Stage S-L".
  static std::string sceneName(LevelNumber level);
  /// The furthest level `record` has reached: the later of the level it continues from
  /// and the level after the last one marked passed. Replaying an earlier level (from
  /// level select or by password) moves `playedLevel` back, but never what was reached.
  static LevelNumber furthestReached(const PlayerData& record);
  /// 8 * (S - 1) + L: the level's build index.
  static std::int32_t buildIndex(LevelNumber level);

  /// The stored list cut at ",". An empty text gives no entries.
  static std::vector<std::string> splitPassedLevels(const std::string& passedLevels);
  /// Index of a level's entry: (S - 1) * stages + L - 1.
  static std::int32_t entryIndex(LevelNumber level, std::int32_t stages = kStages);
  /// The letter a difficulty is marked with: "N", "E" or "H".
  static char difficultyLetter(Difficulty difficulty);
  /// `passedLevels` with the level's entry set to the difficulty's letter, the
  /// list grown as needed. A level passed before keeps the harder of the two
  /// marks (H over N over E), so replaying an easier difficulty never takes a
  /// mark away.
  static std::string withPassedLevel(const std::string& passedLevels, LevelNumber level,
                                     Difficulty difficulty);

  /// Marks `sceneName` as passed on `difficulty` in `record`; false (record
  /// unchanged) when the scene is not a campaign level.
  static bool applyPassedLevel(PlayerData& record, const std::string& sceneName, std::int32_t difficulty);
  /// Reads the current save mode's first record, marks the level and stores it
  /// again. Call it when a hero passes the portal, after the portal has stored
  /// its own record.
  static bool recordPassedLevel(const std::string& sceneName, std::int32_t difficulty);
};

}  // namespace game
