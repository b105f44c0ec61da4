// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Level select: eight stage pages of eight level buttons. The player pages
// through the stages reached so far, picks a difficulty (stored at once in the
// single-player record) and starts any level up to the furthest one reached.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/PlayerData.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class MenuLevels : public engine::ComponentOf<MenuLevels> {
 public:
  static constexpr std::int32_t MIN_STAGE = 1;
  /// What the level select shows, read from the single-player record; held by the menu's
  /// scene (a service), so every visit to the menu reads it afresh.
  struct Progress : engine::SceneService {
    explicit Progress(engine::Scene&) {}
    /// The number of stage pages.
    std::int32_t maxStage = 8;
    /// The furthest level reached, "S-L".
    std::string playLevel = "1-1";
    std::vector<std::string> passedLevels;
    /// Whether playLevel and passedLevels have been read in this scene.
    bool loaded = false;
  };
  /// The running scene's.
  static Progress& progress();
  static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1.0f};

  /// The stage pages: children tagged "Grid", in child order.
  std::vector<engine::ObjectRef> stages;
  std::int32_t actualMap = 1;
  std::int32_t actualStage = 1;
  std::int32_t actualLevel = 1;
  std::int32_t stage = 0;
  std::int32_t level = 0;
  engine::ObjectRef next, previous, glow, easy, normal, hard, curtain;
  /// Shown when the page is not reached yet, fading with the dimmer.
  engine::ComponentRef<engine::Label> lockText;
  bool isPlayAnim = false;
  float animationTime = 2.0f;
  float countTime = 0.0f;
  float opacity = 1.0f;
  PlayerData data;
  /// What closing hides (the panel around the screen); the screen itself when
  /// unset.
  engine::ObjectRef panel;
  /// The on-screen controls, shown again when the screen closes.
  engine::ObjectRef screenControls;

  /// Reads the single-player record into playLevel and passedLevels.
  static void loadProgress();

  void SetActualLevel();
  /// "Easy", "Normal" or "Hard": that button white, the difficulty stored.
  void SetDifficulty(const std::string& name);
  /// The next stage page; one not reached yet shows dimmed (`next` is grey
  /// before it) and its levels cannot be started.
  void nextStage();
  void previousStage();
  /// A level button's name, "<word> S-L": loads that level if it has been
  /// reached, else says why it is locked.
  void ChangeScene(const std::string& name);
  /// What a locked level's button says when pressed.
  static std::string lockedMessage(const LevelNumber& asked, const LevelNumber& furthest);
  void close();

  void onEnable() override;
  void update() override;

  /// Shows stage page `page` (from 1) and hides the others.
  void showPage(std::int32_t page);

 private:
  void updateDimmer();
  void paint(const engine::ObjectRef& button, engine::Color colour);
};

}  // namespace game
