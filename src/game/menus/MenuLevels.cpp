// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuLevels.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/LevelButton.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuSceneLoad.h"
#include "game/persistence/Difficulty.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

// Progress and difficulty are read from and written to this one record.
constexpr const char* kRecord = "single/player1";

void setShown(const engine::ObjectRef& ref, bool shown) {
  if (auto* o = ref.get()) o->setActive(shown);
}

}  // namespace

MenuLevels::Progress& MenuLevels::progress() {
  return engine::SceneManager::activeScene().service<Progress>();
}

// Needs no MenuLevels object: the result goes to the active scene's Progress, where other menu
// code can read it.
void MenuLevels::loadProgress() {
  const PlayerData record = Save::getSave(kRecord);
  // Unlocked is what was ever reached, not where a replayed level left the record.
  progress().playLevel = LevelProgress::shortForm(LevelProgress::furthestReached(record));
  progress().passedLevels = LevelProgress::splitPassedLevels(record.passedLevels);
  progress().loaded = true;
}

// The order matters: SetActualLevel() reads what loadProgress() stored, and showPage() needs both
// the furthest stage and the rebuilt page list.
void MenuLevels::onEnable() {
  data = Save::getSave(kRecord);
  loadProgress();
  SetActualLevel();
  // Any stored value other than normal or easy is treated as hard. SetDifficulty() also saves, so
  // opening the screen writes that choice back to the record.
  switch (data.difficulty) {
    case static_cast<std::int32_t>(Difficulty::NORMAL):
      SetDifficulty("Normal");
      break;
    case static_cast<std::int32_t>(Difficulty::EASY):
      SetDifficulty("Easy");
      break;
    default:
      SetDifficulty("Hard");
      break;
  }
  // Emptied first because this runs at every opening and would otherwise list each page again.
  stages.clear();
  for (auto& child : gameObject().children())
    if (child->tag == "Grid") stages.emplace_back(child.get());
  progress().maxStage = static_cast<std::int32_t>(stages.size());
  actualMap = MIN_STAGE;
  showPage(actualMap);
  for (auto* button : gameObject().getComponentsInChildren<LevelButton>(true)) button->refresh();
  isPlayAnim = true;
  countTime = 0.0f;
  opacity = 1.0f;
}

void MenuLevels::SetActualLevel() {
  // Text that does not parse as a level falls back to a default LevelNumber instead of failing.
  const auto furthest = LevelProgress::parse(progress().playLevel).value_or(LevelNumber{});
  actualStage = furthest.stage;
  actualLevel = furthest.level;
  updateDimmer();
}

// With stage 3 reached, page 4 gets the 0.9 dimmer, an opaque lock text and disabled buttons; page
// 3 gets none of these.
void MenuLevels::updateDimmer() {
  const bool locked = actualStage < actualMap;
  const float alpha = locked ? 0.9f : 0.0f;
  if (auto* o = glow.get())
    if (auto* img = o->getComponent<engine::UiImage>()) img->color = {0.0f, 0.0f, 0.0f, alpha};
  if (auto* label = lockText.get()) label->color.a = alpha > 0.0f ? 1.0f : 0.0f;
  // The buttons under the dimmer cannot be seen: the keys never rest on them.
  const auto page = static_cast<std::size_t>(actualMap - 1);
  // On the first opening SetActualLevel() calls this before any page is listed, so the index must
  // be checked.
  if (page < stages.size())
    if (auto* o = stages[page].get())
      for (auto* button : o->getComponentsInChildren<engine::Button>(true)) button->interactable = !locked;
}

void MenuLevels::paint(const engine::ObjectRef& button, engine::Color colour) {
  engine::GameObject* o = button.get();
  if (!o) return;
  if (auto* img = o->getComponent<engine::UiImage>()) img->color = colour;
  if (auto* text = o->getComponentInChildren<engine::Label>(true)) text->color = colour;
}

// All three buttons go grey before the chosen one turns white. An unknown name leaves them grey
// and saves nothing.
void MenuLevels::SetDifficulty(const std::string& name) {
  for (auto* button : {&easy, &normal, &hard}) paint(*button, kGrey);
  Difficulty chosen;
  if (name == "Easy") {
    paint(easy, kWhite);
    chosen = Difficulty::EASY;
  } else if (name == "Normal") {
    paint(normal, kWhite);
    chosen = Difficulty::NORMAL;
  } else if (name == "Hard") {
    paint(hard, kWhite);
    chosen = Difficulty::HARD;
  } else {
    return;
  }
  // The record is read again before saving, so only the difficulty changes and newer values in
  // other fields are not overwritten by an old copy.
  data = Save::getSave(kRecord);
  data.difficulty = static_cast<std::int32_t>(chosen);
  Save::setSave(kRecord, data);
}

// Pages count from 1 and the list from 0, so page 1 is `stages[0]`. The dimmer is updated after
// `actualMap`, on which it depends.
void MenuLevels::showPage(std::int32_t page) {
  for (std::size_t k = 0; k < stages.size(); ++k)
    setShown(stages[k], static_cast<std::int32_t>(k) + 1 == page);
  actualMap = page;
  updateDimmer();
}

// The paging buttons are set afresh each frame from the current page, so paging code need not
// touch them.
void MenuLevels::update() {
  setShown(previous, actualMap != MIN_STAGE);
  setShown(next, actualMap != progress().maxStage);
  paint(next, actualMap < actualStage ? kWhite : kGrey);
  if (isPlayAnim) {
    countTime += engine::Time::deltaTime();
    // With `animationTime` 2, half a second in gives 1 - 0.25 = 0.75; the floor of 0 covers the
    // frame that runs past the end.
    opacity = std::max(0.0f, 1.0f - countTime / animationTime);
    if (auto* o = curtain.get())
      if (auto* img = o->getComponent<engine::UiImage>()) img->color = {0.0f, 0.0f, 0.0f, opacity};
    if (countTime >= animationTime) isPlayAnim = false;
  }
}

void MenuLevels::nextStage() {
  // A stage not reached yet can be looked at, dimmed, but not played: `next` is
  // grey then, and the page's level buttons do nothing.
  if (actualMap >= progress().maxStage) return;
  showPage(actualMap + 1);
}

// Stops at the first page, so `actualMap` never drops below MIN_STAGE here, even if called while
// the button is hidden.
void MenuLevels::previousStage() {
  if (actualMap <= MIN_STAGE) return;
  showPage(actualMap - 1);
}

void MenuLevels::ChangeScene(const std::string& name) {
  const auto asked = LevelProgress::parse(name);
  if (!asked) return;
  stage = asked->stage;
  level = asked->level;
  // With 3-4 reached, 2-8 and 3-4 load, while 3-5 and 4-1 bring up the notice. The stage is
  // compared first, so a high level number in an earlier stage is no obstacle.
  if (stage < actualStage || (stage == actualStage && level <= actualLevel)) {
    loadCampaignLevel(LevelProgress::buildIndex(*asked));
    return;
  }
  MenuNotice::show(lockedMessage(*asked, {actualStage, actualLevel}));
}

// Asked for 3-5 with 3-4 reached, it names both: "Level 3-5 is locked" and "you have reached 3-4".
std::string MenuLevels::lockedMessage(const LevelNumber& asked, const LevelNumber& furthest) {
  const auto name = [](const LevelNumber& l) {
    return std::to_string(l.stage) + "-" + std::to_string(l.level);
  };
  return "Level " + name(asked) + " is locked: pass the levels before it first (you have reached " +
         name(furthest) + ")";
}

// Without a panel the screen hides its own object. onEnable() reloads everything when it is shown
// again, so nothing has to be saved here.
void MenuLevels::close() {
  engine::GameObject* hidden = panel.get();
  (hidden ? hidden : &gameObject())->setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
}

}  // namespace game
