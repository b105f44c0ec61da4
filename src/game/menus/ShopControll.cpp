/*
 * Sells upgrades for stored coins, shows what is already owned and gives a wheel spin for a
 * watched advertisement. Ownership is not cached: the refresh methods test the seven player
 * records and only ever switch a button to its owned look. A purchase goes through buy, which
 * reads the price and state labels, changes the records through an apply function and then takes
 * the coins from the shop record. The advertisement runs in a loop beside this: enabling the panel
 * requests one, its callbacks move loadingRewardAds along, and closing it requests the next.
 */
#include "game/menus/ShopControll.h"

#include "engine/ads/AdsSettings.h"
#include "engine/ads/Advertising.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/MenuUi.h"
#include "game/menus/ShopDetonaut.h"
#include "game/modes/AdvertisingSetup.h"
#include "game/persistence/Coins.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/Save.h"
#include "game/persistence/Upgrades.h"

namespace game {

namespace {

// Stops at the first record that fails, so an upgrade counts as owned only when all seven records
// have it. Six records with nine lives and one with eight still leave the life upgrade on sale.
template <class Pred>
bool everyRecord(Pred pred) {
  for (const auto& key : ShopControll::saves)
    if (!pred(Save::getSave(key))) return false;
  return true;
}

// Loads, changes and writes back one record at a time; the change works on a local copy, which is
// kept only through setSave.
template <class Change>
void changeEveryRecord(Change change) {
  for (const auto& key : ShopControll::saves) {
    PlayerData record = Save::getSave(key);
    change(record);
    Save::setSave(key, record);
  }
}

// Works one way: nothing here turns a button back, so the text and colour given when the panel is
// built stand for the unowned state.
void markOwned(const engine::ComponentRef<engine::Label>& text,
               const engine::ComponentRef<engine::UiImage>& button, const char* state) {
  if (auto* t = text.get()) t->text = state;
  if (auto* b = button.get()) b->color = ShopControll::kGreen;
}

}  // namespace

// ---- records
// ------------------------------------------------------------------------------

bool ShopControll::isMaxLife() {
  return everyRecord([](const PlayerData& r) { return r.life >= kMaxLife; });
}
bool ShopControll::isActiveBombControl() {
  return everyRecord([](const PlayerData& r) { return r.isBombControl; });
}
bool ShopControll::isActiveBombPass() {
  return everyRecord([](const PlayerData& r) { return Upgrades::hasBombPass(r.layer); });
}
bool ShopControll::isActiveBlockPass() {
  return everyRecord([](const PlayerData& r) { return Upgrades::hasBlockPass(r.layer); });
}

std::int32_t ShopControll::layerWithBombPass(std::int32_t layer) { return Upgrades::withBombPass(layer); }

std::int32_t ShopControll::layerWithBlockPass(std::int32_t layer) { return Upgrades::withBlockPass(layer); }

void ShopControll::AddLifeToSaves() {
  changeEveryRecord([](PlayerData& r) {
    // Records at the cap are left alone while the others still gain one: lives of 9 and 3 become 9
    // and 4.
    if (r.life < kMaxLife) r.life += 1;
  });
}
// The three upgrades are kept in the shop record too, so no death or game over takes them.
void ShopControll::AddBombControlToSaves() { Upgrades::grant(Upgrades::Kind::BombControl); }
void ShopControll::AddBombPassToSaves() { Upgrades::grant(Upgrades::Kind::BombPass); }
void ShopControll::AddBlockPassToSaves() { Upgrades::grant(Upgrades::Kind::BlockPass); }

// ---- panel
// --------------------------------------------------------------------------------

void ShopControll::start() {
  if (auto* controls = androidScreenControler.get()) controls->setActive(false);
  UpdateCoins();
  refreshUpgrades();
}

void ShopControll::onEnable() {
  if (auto* controls = androidScreenControler.get()) controls->setActive(false);
  // Skipped before start has run, because start fills the labels itself.
  if (hasStarted()) {
    UpdateCoins();
    refreshUpgrades();
  }
  // Requested on each showing, so an advertisement left from an earlier one is replaced.
  createRewardedAd();
}

void ShopControll::update() {
  // At zero or below no notice is running, and the label is left alone.
  if (noticeLeft_ <= 0.0f) return;
  // Real time: the shop also opens over a paused level.
  noticeLeft_ -= engine::Time::unscaledDeltaTime();
  if (noticeLeft_ <= 0.0f)
    if (auto* label = notice.get()) label->text.clear();
}

void ShopControll::say(const std::string& text) {
  if (auto* label = notice.get()) label->text = text;
  // A new notice gets the full 2.5 seconds, even when an older one is still showing.
  noticeLeft_ = kNoticeSeconds;
}

void ShopControll::clickBack() {
  gameObject().setActive(false);
  if (auto* controls = androidScreenControler.get()) controls->setActive(true);
}

void ShopControll::UpdateCoins() {
  if (auto* label = coins.get()) label->text = std::to_string(Save::getShopSave().coins);
}

// Does not spare the skin just chosen; the caller marks its own button afterwards.
void ShopControll::DeactivateAllSkinsButtons() {
  for (auto& skin : shopDetonauts)
    if (auto* s = skin.get()) s->DeactivateSkin();
}

void ShopControll::setToMaxLife() {
  if (isMaxLife()) markOwned(lifeText, lifeButton, "Max");
}
void ShopControll::ActiveBombControl() {
  if (isActiveBombControl()) markOwned(bombControlText, bombControlButton, "Active");
}
void ShopControll::ActiveBombPass() {
  if (isActiveBombPass()) markOwned(bombPassText, bombPassButton, "Active");
}
void ShopControll::ActiveBlockPass() {
  if (isActiveBlockPass()) markOwned(blockPassText, blockPassButton, "Active");
}

void ShopControll::refreshUpgrades() {
  setToMaxLife();
  ActiveBlockPass();
  ActiveBombPass();
  ActiveBombControl();
}

// The checks come before any write, so a refusal leaves records and coins unchanged. The owned
// text must be the very word the matching refresh method writes, since the state label is the
// ownership test.
bool ShopControll::buy(std::string_view item, const engine::Label* price, const engine::Label* state,
                       std::string_view ownedText, void (*apply)(), void (ShopControll::*refresh)()) {
  // The price is what its label shows, but only a plain number buys; what is paid from is
  // the stored coins, whatever the coin label says.
  const auto cost = price ? Coins::parsePrice(price->text) : std::nullopt;
  // Covers both a missing price label and text that is not a plain number; the click is then
  // ignored without a notice.
  if (!cost) return false;
  if (state && state->text == ownedText) return false;
  if (!Coins::canPay(Save::getShopSave().coins, *cost)) {
    say(kTooFewCoins);
    return false;
  }
  apply();
  // Read only after apply, because granting an upgrade also writes the shop record; saving a copy
  // taken earlier would drop the grant.
  ShopSave shop = Save::getShopSave();
  // With 450 coins and a price of 300, -300 is added and 150 are left.
  shop.coins = Coins::added(shop.coins, -static_cast<std::int64_t>(*cost));
  Save::setShopSave(shop);
  UpdateCoins();
  (this->*refresh)();
  engine::Trace::event("purchase", {{"item", std::string(item)}, {"price", *cost}, {"coins", shop.coins}});
  return true;
}

void ShopControll::BuyLife() {
  buy("life", lifeCoins.get(), lifeText.get(), "Max", &AddLifeToSaves, &ShopControll::setToMaxLife);
}
void ShopControll::BuyBombControl() {
  buy("bombControl", bombControlCoins.get(), bombControlText.get(), "Active", &AddBombControlToSaves,
      &ShopControll::ActiveBombControl);
}
void ShopControll::BuyBombPass() {
  buy("bombPass", bombPassCoins.get(), bombPassText.get(), "Active", &AddBombPassToSaves,
      &ShopControll::ActiveBombPass);
}
void ShopControll::BuyBlockPas() {
  buy("blockPass", blockPassCoins.get(), blockPassText.get(), "Active", &AddBlockPassToSaves,
      &ShopControll::ActiveBlockPass);
}

// ---- rewarded advertisement
// ------------------------------------------------------------------

void ShopControll::setAdMessage(const std::string& text) {
  if (auto* label = AdError.get()) label->text = text;
}

void ShopControll::createRewardedAd() {
  // Set before load, so a result reported during that call is not overwritten by LOADING.
  loadingRewardAds = AdLoadingState::LOADING;
  auto ad = std::make_unique<engine::ads::RewardedAd>();
  ad->onLoaded([this] {
    engine::log::info("Ad is loaded");
    loadingRewardAds = AdLoadingState::LOAD;
    setAdMessage(kAdLoaded);
  });
  ad->onFailedToLoad([this](const std::string& message) {
    engine::log::info(std::string("Faild to load: ") + message);
    loadingRewardAds = AdLoadingState::FAIL;
    setAdMessage(kAdFailed);
  });
  // The wheel opens on the reward alone; closing the advertisement brings only the message and a
  // new request.
  ad->onUserEarnedReward([this](const engine::ads::AdReward&) {
    if (auto* wheel = WheelOfFortune.get()) wheel->setActive(true);
  });
  ad->onClosed([this] {
    setAdMessage(kWatchAll);
    createRewardedAd();
  });
  // The handlers are attached before the request, so they are in place for whatever it reports.
  ad->load(AdvertisingSetup::reklama2NagrodaID);
  // Replacing the old one silences it, also from inside its own "closed"
  // handler.
  *rewardedAd = std::move(ad);
}

void ShopControll::onClickWatchAd() {
  switch (loadingRewardAds) {
    case AdLoadingState::LOAD:
      if (*rewardedAd) (*rewardedAd)->show();
      break;
    case AdLoadingState::LOADING:
      setAdMessage(kAdLoading);
      break;
    // A failed request is not repeated on its own: it takes this press or a new showing of the
    // panel.
    case AdLoadingState::FAIL:
      createRewardedAd();
      setAdMessage(kNoInternet);
      break;
  }
}

}  // namespace game
