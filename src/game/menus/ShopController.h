// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shop: coins buy four permanent upgrades, written into all seven stored
// player records, and hero skins, kept in the shop record; a rewarded
// advertisement watched to the end opens the wheel of fortune. Prices are
// whatever the price labels show (set where the panel is built) and are read
// when the player buys. The panel opens from the main menu and from a level's
// pause pop-up (openShopPanel, ShopPanel.h).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/RewardedAd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/modes/AdLoadingState.h"
#include "game/persistence/PlayerData.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class ShopDetonaut;

class ShopController : public engine::ComponentOf<ShopController> {
 public:
  /// The records every upgrade applies to, in this order.
  static inline const std::array<std::string, 7> saves{"single/player1", "multi1/player1", "multi1/player2",
                                                       "multi2/player1", "multi2/player2", "multi3/player1",
                                                       "multi3/player2"};
  /// Most lives an upgrade gives a record.
  static constexpr std::int32_t kMaxLife = 9;
  /// Owned upgrades and the active skin.
  static constexpr engine::Color kGreen{0.0f, 0.546875f, 0.0f, 1.0f};
  /// Skins that are not active.
  static constexpr engine::Color kAzure{0.0f, 0.546875f, 1.0f, 1.0f};
  /// Texts of the advertisement label.
  static constexpr const char* kAdLoaded = "The ad is ready: watch it to spin";
  static constexpr const char* kAdFailed = "Failed to load";
  static constexpr const char* kAdLoading = "Ad is loading";
  static constexpr const char* kNoInternet = "Please connect to Internet";
  static constexpr const char* kWatchAll = "You must watch all ad";
  /// What a purchase the coins do not cover says.
  static constexpr const char* kTooFewCoins = "Not enough coins";
  /// Seconds a notice stays.
  static constexpr float kNoticeSeconds = 2.5f;

  engine::ComponentRef<engine::Label> coins;
  engine::ComponentRef<engine::Label> lifeCoins, bombControlCoins, bombPassCoins, blockPassCoins;
  engine::ComponentRef<engine::Label> lifeText, bombControlText, bombPassText, blockPassText;
  engine::ComponentRef<engine::UiImage> lifeButton, bombControlButton, bombPassButton, blockPassButton;
  engine::ComponentRef<engine::Label> AdError;
  /// Short notices of the panel ("Not enough coins").
  engine::ComponentRef<engine::Label> notice;
  engine::ObjectRef WheelOfFortune;
  std::vector<engine::ComponentRef<ShopDetonaut>> shopDetonauts;
  /// The on-screen controls; absent when the shop is opened in a level.
  engine::ObjectRef screenControls;
  engine::Runtime<std::unique_ptr<engine::ads::RewardedAd>> rewardedAd;
  AdLoadingState loadingRewardAds = AdLoadingState::LOADING;

  void start() override;
  void onEnable() override;
  void update() override;

  /// Shows `text` in the notice label for a few seconds.
  void say(const std::string& text);

  /// Hides the panel (the back button; Escape through its navigator, once the
  /// wheel on top of it has closed).
  void clickBack();
  void UpdateCoins();
  void DeactivateAllSkinsButtons();

  static bool isMaxLife();
  static bool isActiveBombControl();
  static bool isActiveBombPass();
  static bool isActiveBlockPass();

  void setToMaxLife();
  void ActiveBombControl();
  void ActiveBombPass();
  void ActiveBlockPass();
  /// Every upgrade's state label and button, from the records.
  void refreshUpgrades();

  void BuyLife();
  void BuyBombControl();
  void BuyBombPass();
  void BuyBlockPas();

  static void AddLifeToSaves();
  static void AddBombControlToSaves();
  static void AddBombPassToSaves();
  static void AddBlockPassToSaves();

  /// The collision layer a record on `layer` moves to when bomb pass / block
  /// pass is bought.
  static std::int32_t layerWithBombPass(std::int32_t layer);
  static std::int32_t layerWithBlockPass(std::int32_t layer);

  void onClickWatchAd();
  /// Creates and requests a rewarded advertisement (state LOADING).
  void createRewardedAd();

 private:
  /// The shared shape of the four purchases: enough coins and not owned yet,
  /// then apply, pay, store and refresh. False when nothing was bought.
  bool buy(std::string_view item, const engine::Label* price, const engine::Label* state,
           std::string_view ownedText, void (*apply)(), void (ShopController::*refresh)());
  void setAdMessage(const std::string& text);
  float noticeLeft_ = 0.0f;
};

}  // namespace game
