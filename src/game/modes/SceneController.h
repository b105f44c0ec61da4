// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one campaign level scene from start to end: the intro card behind a curtain, the
// switch to GAMEPLAY with the level's password in a side pop-up, pause on Escape or when
// the window loses focus, and at OUTRO the curtain closing before the next level, the same
// level again after a death, or the menu. After the last life of a single-player game it
// offers a rewarded advertisement that buys one more life. It routes the scene's side
// pop-ups (SidePopUp) to its panel.
//
// Lives on the scene object "Scene Controller", whose children are the intro card
// ("Text" with "Stage/stage" and "Stage/level", "Background"), the "Curtain" and the
// panels the scene assembly gives it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/Interstitial.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/rx/Subscription.h"
#include "game/modes/AdLoadingState.h"
#include "game/modes/LevelFreeze.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/SidePopUp.h"

namespace engine {
class Canvas;
class Label;
class UiImage;
}  // namespace engine

namespace game {

class DynamicPopUpPanel;

class SceneController : public engine::ComponentOf<SceneController> {
 public:
  static constexpr std::int32_t LAST_LEVEL_INDEX = 64;
  static constexpr const char* kMenuScene = "MenuGame";
  /// Where the last level's portal leads: the campaign's ending (EndingScene).
  static constexpr const char* kEndingScene = "Ending";
  /// Texts of the extra-life panel's "error" label.
  static constexpr const char* kAdReadyText = "The ad is ready: press WATCH AD";
  static constexpr const char* kNoConnectionText = "Please connect to Internet";
  static constexpr const char* kAdLoadingText = "Please wait, ad is loading";
  static constexpr const char* kWatchAllText = "You must watch all ad";
  /// The intro card's line under the numbers, and what a boss level says instead.
  static constexpr const char* kIntroHint = "Break the blocks, defeat every monster and find the portal";
  static constexpr const char* kBossCaption = "BOSS LEVEL";
  static constexpr const char* kBossHint = "A boss guards the portal: defeat it and every monster";

  /// The hero's record kept for the rewarded extra life (1 life), or none.
  std::optional<PlayerData> tempData;
  /// The last life is gone (set by the hero's no-life check).
  bool isNoLife = false;
  /// The scene's side pop-up panel, where its notices go.
  engine::ComponentRef<DynamicPopUpPanel> _dynamicPopUpPanel;
  /// Offers a rewarded advertisement for an extra life; its child "error" is a label.
  engine::ObjectRef extraLifeAD;
  engine::ObjectRef panelConnectionClosed;
  engine::ObjectRef pauseGamePanel;
  engine::ComponentRef<engine::Canvas> canvas;
  std::string sceneName;
  engine::ComponentRef<engine::Label> stage;
  engine::ComponentRef<engine::Label> level;
  engine::ObjectRef text;
  engine::ObjectRef background;
  engine::ComponentRef<engine::UiImage> curtain;
  engine::ObjectRef screenControls;
  float animationTimeInSeconds = 0.5f;
  bool isGameplay = false;
  engine::Runtime<std::unique_ptr<engine::ads::Interstitial>> interstitial;
  engine::Runtime<std::unique_ptr<engine::ads::RewardedAd>> rewardedAd;
  AdLoadingState loadingRewardAds = AdLoadingState::LOADING;
  PlayerData data;
  engine::Runtime<engine::rx::Subscription> intro;
  engine::Runtime<engine::rx::Subscription> gameplay;
  engine::Runtime<engine::rx::Subscription> outro;
  engine::Runtime<engine::rx::Subscription> mapChanged;
  engine::Runtime<engine::rx::Subscription> state;
  engine::Runtime<engine::rx::Subscription> newLevelData;

  /// The panel's way back: stops the transports, then clickBackToMenu().
  void BackToMenu();
  void clickBackToMenu();
  void setScreenControlsActive(bool value);
  /// Stops every running transport of a two-device game.
  static void abortAllThreads();
  void showPanelConnectionClose();
  /// The extra-life panel's button.
  void watchAD();
  /// A two-device game follows the host through the portal.
  void passThePortal();
  /// Whether the host may follow the joining device's word `asked` through the portal:
  /// only while the portal is open and the guest's hero stands in it, and only towards the
  /// level that follows this one. Anything else is logged and ignored.
  bool guestMayPassThePortal(const std::string& asked) const;
  /// The next level by the portal's rule (Portal::nextLevelAfter): the next build index when
  /// the game can build it, else "Stage 1-1"; the menu outside the campaign.
  void loadNextLevel();
  /// The same level again, or the menu when no life is left.
  void restartLevel();

  /// Stores every hero's progress with the next level as the one to continue from, by the
  /// portal's rule (Portal::StoreProgress), without coins; the records are never reset here.
  void SaveThePlayersData();
  static std::string GetSceneNameByBuildIndex(std::int32_t buildIndex);
  /// The part of `scenePath` after its last "/" and before its last ".".
  static std::string GetSceneNameFromScenePath(const std::string& scenePath);

  /// The intro card's stage and level: "Stage 3-5" gives "3" and "5".
  static std::string stageOf(const std::string& sceneName);
  static std::string levelOf(const std::string& sceneName);

  /// Whether the no-lives panel or an advertisement card covers the level, which
  /// then stands still (LevelFreeze).
  bool isLevelCovered() const;

  void start() override;
  void update() override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

 private:
  /// Adds the seconds played in this level to the record the campaign continues from.
  void storeSecondsPlayed();
  engine::Sequence introSequence();
  engine::Sequence outroSequence();
  void onOutro();
  /// On a boss level the intro card says so.
  void showBossCard();
  void pause();
  void createRewardedAd(const std::string& unitId);
  void setErrorText(const std::string& message);
  float curtainOpacity() const;
  void setCurtainOpacity(float opacity);
  bool isTwoDeviceGame() const;

  engine::Runtime<bool> focusLost_;
  engine::Runtime<LevelFreeze> freeze_;
  /// The intro card and curtain, or the closing curtain, are playing; a key or a
  /// click asks them to end at once.
  engine::Runtime<bool> curtainMoving_;
  engine::Runtime<bool> skipCurtain_;
};

}  // namespace game
