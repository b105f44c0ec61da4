// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/ShopController.h"

#include "engine/ads/AdsSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/content/AdvertisingSetup.h"
#include "game/menus/ShopDetonaut.h"
#include "game/persistence/Coins.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/Save.h"
#include "game/persistence/Upgrades.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

// Sells upgrades for stored coins and runs the rewarded advertisement that opens the wheel. Each
// purchase goes through buy(), which checks the price, the state label and the coins, applies the
// upgrade, charges for it and then repaints from the records. An upgrade counts as owned only when
// all the records listed in `saves` have it. The advertisement follows loadingRewardAds:
// createRewardedAd() sets LOADING, its callbacks move it to LOAD or FAIL, and onClickWatchAd()
// acts on the current value.
template <class Pred>
bool everyRecord(Pred pred) {
  for (const auto& key : ShopController::saves)
    if (!pred(Save::getSave(key))) return false;
  return true;
}

// Loads, changes and stores one record at a time, so `change` sees each record's own values and
// the fields it leaves alone survive.
template <class Change>
void changeEveryRecord(Change change) {
  for (const auto& key : ShopController::saves) {
    PlayerData record = Save::getSave(key);
    change(record);
    Save::setSave(key, record);
  }
}

// Paints the owned look only. The word written here is also what buy() compares with to refuse a
// second sale, so both must use the same text.
void markOwned(const engine::ComponentRef<engine::Label>& text,
               const engine::ComponentRef<engine::UiImage>& button, const char* state) {
  if (auto* t = text.get()) t->text = state;
  if (auto* b = button.get()) b->color = ShopController::kGreen;
}

}  // namespace

// ---- records
// ------------------------------------------------------------------------------

bool ShopController::isMaxLife() {
  // One record below the cap is enough to keep the life upgrade on sale.
  return everyRecord([](const PlayerData& r) { return r.life >= kMaxLife; });
}
bool ShopController::isActiveBombControl() {
  return everyRecord([](const PlayerData& r) { return r.isBombControl; });
}
bool ShopController::isActiveBombPass() {
  return everyRecord([](const PlayerData& r) { return Upgrades::hasBombPass(r.layer); });
}
bool ShopController::isActiveBlockPass() {
  return everyRecord([](const PlayerData& r) { return Upgrades::hasBlockPass(r.layer); });
}

std::int32_t ShopController::layerWithBombPass(std::int32_t layer) { return Upgrades::withBombPass(layer); }

std::int32_t ShopController::layerWithBlockPass(std::int32_t layer) { return Upgrades::withBlockPass(layer); }

void ShopController::AddLifeToSaves() {
  changeEveryRecord([](PlayerData& r) {
    // Records at the cap stay as they are while the others gain one: lives of 9, 9 and 4 become 9,
    // 9 and 5.
    if (r.life < kMaxLife) r.life += 1;
  });
}
// The three upgrades are kept in the shop record too, so no death or game over takes them.
void ShopController::AddBombControlToSaves() { Upgrades::grant(Upgrades::Kind::BombControl); }
void ShopController::AddBombPassToSaves() { Upgrades::grant(Upgrades::Kind::BombPass); }
void ShopController::AddBlockPassToSaves() { Upgrades::grant(Upgrades::Kind::BlockPass); }

// ---- panel
// --------------------------------------------------------------------------------

void ShopController::start() {
  if (auto* controls = screenControls.get()) controls->setActive(false);
  UpdateCoins();
  refreshUpgrades();
}

void ShopController::onEnable() {
  if (auto* controls = screenControls.get()) controls->setActive(false);
  // The first time the panel is shown, start() does this work; later openings come through here,
  // so coins and upgrades changed in the meantime show up.
  if (hasStarted()) {
    UpdateCoins();
    refreshUpgrades();
  }
  createRewardedAd();
}

void ShopController::update() {
  // Zero or less means no notice is running, so the label is cleared once, on the frame the time
  // runs out.
  if (noticeLeft_ <= 0.0f) return;
  // Real time: the shop also opens over a paused level.
  noticeLeft_ -= engine::Time::unscaledDeltaTime();
  if (noticeLeft_ <= 0.0f)
    if (auto* label = notice.get()) label->text.clear();
}

void ShopController::say(const std::string& text) {
  if (auto* label = notice.get()) label->text = text;
  // A new notice restarts the full time, even when it replaces one still on show.
  noticeLeft_ = kNoticeSeconds;
}

void ShopController::clickBack() {
  gameObject().setActive(false);
  if (auto* controls = screenControls.get()) controls->setActive(true);
}

void ShopController::UpdateCoins() {
  if (auto* label = coins.get()) label->text = std::to_string(Save::getShopSave().coins);
}

void ShopController::DeactivateAllSkinsButtons() {
  for (auto& skin : shopDetonauts)
    if (auto* s = skin.get()) s->DeactivateSkin();
}

void ShopController::setToMaxLife() {
  // When some record is below the cap, the label and button are left as they are. The three
  // methods below work the same way.
  if (isMaxLife()) markOwned(lifeText, lifeButton, "Max");
}
void ShopController::ActiveBombControl() {
  if (isActiveBombControl()) markOwned(bombControlText, bombControlButton, "Active");
}
void ShopController::ActiveBombPass() {
  if (isActiveBombPass()) markOwned(bombPassText, bombPassButton, "Active");
}
void ShopController::ActiveBlockPass() {
  if (isActiveBlockPass()) markOwned(blockPassText, blockPassButton, "Active");
}

void ShopController::refreshUpgrades() {
  setToMaxLife();
  ActiveBlockPass();
  ActiveBombPass();
  ActiveBombControl();
}

// Nothing is stored until all checks have passed. A missing label or a text that is not a price
// ends the purchase silently, an owned item does too, and only a lack of coins shows a notice.
bool ShopController::buy(std::string_view item, const engine::Label* price, const engine::Label* state,
                         std::string_view ownedText, void (*apply)(), void (ShopController::*refresh)()) {
  // The price is what its label shows, but only a plain number buys; what is paid from is
  // the stored coins, whatever the coin label says.
  const auto cost = price ? Coins::parsePrice(price->text) : std::nullopt;
  if (!cost) return false;
  if (state && state->text == ownedText) return false;
  if (!Coins::canPay(Save::getShopSave().coins, *cost)) {
    say(kTooFewCoins);
    return false;
  }
  apply();
  // Read after apply(), since granting an upgrade also writes the shop record; storing a copy
  // taken earlier would overwrite that grant.
  ShopSave shop = Save::getShopSave();
  // The price is widened to 64 bits before it is negated, then added as a negative amount: 100
  // coins and a price of 30 leave 70.
  shop.coins = Coins::added(shop.coins, -static_cast<std::int64_t>(*cost));
  Save::setShopSave(shop);
  UpdateCoins();
  (this->*refresh)();
  engine::Trace::event("purchase", {{"item", std::string(item)}, {"price", *cost}, {"coins", shop.coins}});
  return true;
}

void ShopController::BuyLife() {
  // The owned word passed here must match the one setToMaxLife() paints; the other three purchases
  // pair up with "Active" in the same way.
  buy("life", lifeCoins.get(), lifeText.get(), "Max", &AddLifeToSaves, &ShopController::setToMaxLife);
}
void ShopController::BuyBombControl() {
  buy("bombControl", bombControlCoins.get(), bombControlText.get(), "Active", &AddBombControlToSaves,
      &ShopController::ActiveBombControl);
}
void ShopController::BuyBombPass() {
  buy("bombPass", bombPassCoins.get(), bombPassText.get(), "Active", &AddBombPassToSaves,
      &ShopController::ActiveBombPass);
}
void ShopController::BuyBlockPas() {
  buy("blockPass", blockPassCoins.get(), blockPassText.get(), "Active", &AddBlockPassToSaves,
      &ShopController::ActiveBlockPass);
}

// ---- rewarded advertisement
// ------------------------------------------------------------------

void ShopController::setAdMessage(const std::string& text) {
  if (auto* label = AdError.get()) label->text = text;
}

// The handlers are set before load() is called, so an early answer still finds them.
void ShopController::createRewardedAd() {
  loadingRewardAds = AdLoadingState::LOADING;
  auto ad = std::make_unique<engine::ads::RewardedAd>();
  ad->onLoaded([this] {
    engine::log::info("Ad is loaded");
    loadingRewardAds = AdLoadingState::LOAD;
    setAdMessage(kAdLoaded);
  });
  ad->onFailedToLoad([this](const std::string& message) {
    engine::log::info(std::string("Failed to load: ") + message);
    loadingRewardAds = AdLoadingState::FAIL;
    setAdMessage(kAdFailed);
  });
  // Opening the wheel hangs on the reward and not on closing, so an advertisement closed without a
  // reward gives no spin.
  ad->onUserEarnedReward([this](const engine::ads::AdReward&) {
    if (auto* wheel = WheelOfFortune.get()) wheel->setActive(true);
  });
  ad->onClosed([this] {
    setAdMessage(kWatchAll);
    // Requests the next advertisement straight away, which puts the state back to LOADING.
    createRewardedAd();
  });
  ad->load(AdvertisingSetup::rewardedUnitId);
  // Replacing the old one silences it, also from inside its own "closed"
  // handler.
  *rewardedAd = std::move(ad);
}

void ShopController::onClickWatchAd() {
  switch (loadingRewardAds) {
    case AdLoadingState::LOAD:
      if (*rewardedAd) (*rewardedAd)->show();
      break;
    case AdLoadingState::LOADING:
      setAdMessage(kAdLoading);
      break;
    case AdLoadingState::FAIL:
      // Retries first and writes the message second, so this text replaces whatever the new
      // request may have shown on the way.
      createRewardedAd();
      setAdMessage(kNoInternet);
      break;
  }
}

}  // namespace game
