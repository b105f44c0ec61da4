// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/LevelButton.h"

#include "engine/core/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/MenuLevels.h"
#include "game/persistence/LevelProgress.h"

namespace game {

// Paints one level button from its own number and the furthest level in the saved progress. The
// look starts as locked and is then raised to passed or furthest, and a passed level takes its
// label colour from its progress entry.
void LevelButton::start() { refresh(); }

void LevelButton::refresh() {
  // A name that does not parse leaves the stage and level as they were, 1-1 by default.
  if (const auto parsed = LevelProgress::parse(gameObject().name)) {
    stage = parsed->stage;
    level = parsed->level;
  }
  const std::string folder = "Level Buttons/" + std::to_string(stage);
  m_default = engine::Resources::loadAsset<engine::Sprite>(folder + "/block");
  passed = engine::Resources::loadAsset<engine::Sprite>(folder + "/destroy");
  auto* picture = image.get();
  auto* label = text.get();
  if (picture) picture->sprite = m_default;

  if (!MenuLevels::progress().loaded) MenuLevels::loadProgress();
  const auto furthest = LevelProgress::parse(MenuLevels::progress().playLevel).value_or(LevelNumber{});
  actualStage = furthest.stage;
  actualLevel = furthest.level;

  if (picture) picture->color = kLocked;
  if (label) label->color = kLocked;
  // Stage counts before level. With 2-3 the furthest, 1-9 and 2-2 are passed, while 2-4 stays
  // grey.
  const bool isPassed = stage < actualStage || (stage == actualStage && level < actualLevel);
  const bool isFurthest = stage == actualStage && level == actualLevel;
  if (isPassed) {
    if (picture) {
      if (passed) picture->sprite = passed;
      picture->color = kNormal;
    }
    if (label) label->color = kNormal;
  } else if (isFurthest) {
    if (picture) picture->color = kNormal;
    if (label) label->color = kNormal;
  }
  if (!isPassed) return;
  // Unsigned, so a negative index would become huge and fail the size check below, leaving the
  // entry empty.
  const auto index =
      static_cast<std::size_t>(LevelProgress::entryIndex({stage, level}, MenuLevels::progress().maxStage));
  buttonLevel = index < MenuLevels::progress().passedLevels.size()
                    ? MenuLevels::progress().passedLevels[index]
                    : std::string();
  if (!label) return;
  // The first letter found in the order N, H, E decides; an entry with none of them keeps the
  // white set above.
  if (buttonLevel.find('N') != std::string::npos)
    label->color = kNormal;
  else if (buttonLevel.find('H') != std::string::npos)
    label->color = kHard;
  else if (buttonLevel.find('E') != std::string::npos)
    label->color = kEasy;
}

}  // namespace game
