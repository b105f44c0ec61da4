// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/LevelProgress.h"

#include <algorithm>

#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"

namespace game {

namespace {

bool digit1to8(char c) { return c >= '1' && c <= '8'; }

// Ranks the marks for withPassedLevel. No mark ranks 0, below E, so a first pass on any difficulty
// is recorded.
int hardness(char letter) {
  switch (letter) {
    case 'H':
      return 3;
    case 'N':
      return 2;
    case 'E':
      return 1;
    default:
      return 0;
  }
}

// The letter may stand anywhere in the entry, and the search order decides when there are several:
// "HN" reads as N. '\0' means not passed.
char letterOf(const std::string& entry) {
  // Read like the level buttons do: N first, then H, then E.
  for (char c : {'N', 'H', 'E'})
    if (entry.find(c) != std::string::npos) return c;
  return '\0';
}

}  // namespace

std::optional<LevelNumber> LevelProgress::parse(const std::string& text) {
  std::string_view s = text;
  // Cuts after the last space, so "Stage 2-3" leaves "2-3" and text without a space is read whole.
  // The length is tested before the characters are indexed.
  if (const auto space = s.rfind(' '); space != std::string_view::npos) s.remove_prefix(space + 1);
  if (s.size() != 3 || s[1] != '-' || !digit1to8(s[0]) || !digit1to8(s[2])) return std::nullopt;
  return LevelNumber{s[0] - '0', s[2] - '0'};
}

std::string LevelProgress::shortForm(const std::string& playedLevel) {
  return shortForm(parse(playedLevel).value_or(LevelNumber{}));
}

std::string LevelProgress::shortForm(LevelNumber level) {
  return std::to_string(level.stage) + "-" + std::to_string(level.level);
}

LevelNumber LevelProgress::furthestReached(const PlayerData& record) {
  constexpr std::int32_t kLevels = kStages * kLevelsPerStage;
  // A `playedLevel` that is empty or no campaign level, such as "Battle", counts as 1-1, build
  // index 1.
  std::int32_t furthest = buildIndex(parse(record.playedLevel).value_or(LevelNumber{}));
  const auto entries = splitPassedLevels(record.passedLevels);
  // Entry i belongs to build index i + 1, so a mark there opens i + 2, capped at 64 because
  // nothing follows the last level. A mark in entry 9 (2-2) gives 11, which the return turns into
  // 2-3. Gaps between marks don't matter, and entries past 64 are ignored.
  for (std::int32_t i = 0; i < kLevels && i < static_cast<std::int32_t>(entries.size()); ++i)
    if (letterOf(entries[static_cast<std::size_t>(i)]) != '\0')
      furthest = std::max(furthest, std::min(i + 2, kLevels));
  return LevelNumber{(furthest - 1) / kLevelsPerStage + 1, (furthest - 1) % kLevelsPerStage + 1};
}

std::string LevelProgress::sceneName(LevelNumber level) {
  return "Stage " + std::to_string(level.stage) + "-" + std::to_string(level.level);
}

std::int32_t LevelProgress::buildIndex(LevelNumber level) { return 8 * (level.stage - 1) + level.level; }

std::vector<std::string> LevelProgress::splitPassedLevels(const std::string& passedLevels) {
  std::vector<std::string> entries;
  // The loop below would turn an empty text into one empty entry. Elsewhere empty entries are
  // kept, since they hold the place of levels not passed: "N,,H" gives three.
  if (passedLevels.empty()) return entries;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = passedLevels.find(',', start);
    entries.push_back(
        passedLevels.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return entries;
}

std::int32_t LevelProgress::entryIndex(LevelNumber level, std::int32_t stages) {
  // Zero-based, so one less than the build index while `stages` is 8: level 2-3 is entry 8 + 3 - 1
  // = 10.
  return (level.stage - 1) * stages + level.level - 1;
}

char LevelProgress::difficultyLetter(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::EASY:
      return 'E';
    case Difficulty::HARD:
      return 'H';
    case Difficulty::NORMAL:
      break;
  }
  return 'N';
}

std::string LevelProgress::withPassedLevel(const std::string& passedLevels, LevelNumber level,
                                           Difficulty difficulty) {
  auto entries = splitPassedLevels(passedLevels);
  // The level must lie in the campaign: a stage or level of 0 can make the index negative, which
  // becomes a huge size here.
  const auto index = static_cast<std::size_t>(entryIndex(level));
  // Skipped levels become empty entries. Marking 1-3 in an empty list gives ",,N" on NORMAL.
  if (entries.size() <= index) entries.resize(index + 1);
  const char fresh = difficultyLetter(difficulty);
  const char old = letterOf(entries[index]);
  // The old mark stays only when strictly harder: H then N keeps H, E then N becomes N. The entry
  // is rewritten as that single letter, so other text in it is dropped.
  entries[index] = std::string(1, hardness(old) > hardness(fresh) ? old : fresh);
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    out += entries[i];
  }
  return out;
}

bool LevelProgress::applyPassedLevel(PlayerData& record, const std::string& sceneName,
                                     std::int32_t difficulty) {
  // parse takes any word before the numbers, so the prefix is checked here to keep other names
  // ending in "S-L" from marking a level.
  if (sceneName.rfind("Stage ", 0) != 0) return false;
  const auto level = parse(sceneName);
  if (!level) return false;
  // Any number other than 1 and 2 counts as NORMAL.
  const Difficulty d =
      (difficulty == 1) ? Difficulty::EASY : (difficulty == 2 ? Difficulty::HARD : Difficulty::NORMAL);
  record.passedLevels = withPassedLevel(record.passedLevels, *level, d);
  return true;
}

bool LevelProgress::recordPassedLevel(const std::string& sceneName, std::int32_t difficulty) {
  const std::string key = SaveKeys::playerKey(Session::get().saveSlot, 1);
  PlayerData record = Save::getSave(key);
  // A scene outside the campaign returns before the store, so nothing is written. Otherwise the
  // whole record is written back, and the result is that of setSave.
  if (!applyPassedLevel(record, sceneName, difficulty)) return false;
  return Save::setSave(key, record);
}

}  // namespace game
