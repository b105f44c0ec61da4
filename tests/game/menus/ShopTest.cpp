// SPDX-License-Identifier: GPL-3.0-or-later
// The shop's four upgrades across the seven player records, its skin buttons and its
// advertisement messages, and the wheel of fortune's prizes and resting place.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "engine/ads/AdsSettings.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/content/art/ArtContrast.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/ShopController.h"
#include "game/menus/ShopDetonaut.h"
#include "game/menus/ShopPanel.h"
#include "game/menus/WheelOfFortunePopUp.h"
#include "game/persistence/Coins.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/RecordLimits.h"
#include "game/persistence/SaveKeys.h"

namespace game {
namespace {

// Fixture that opens the shop panel on a canvas in a real "MenuGame" scene. A test stores a
// balance through open, drives the returned controller, and then compares its labels with what
// Save holds. The purse and the upgrade records live in the store rather than in the fixture, so a
// check on them shows what a later session would read back.
class ShopTest : public test::MenuTest {
 protected:
  // The balance is stored before the panel is built, so the shop opens on it. Some tests change
  // the stored coins afterwards and call UpdateCoins to bring the open shop into line. The frame
  // at the end lets the new components run once before a test reads them.
  ShopController& open(std::int32_t coins) {
    ShopSave save = Save::getShopSave();
    // Only the coins change in the save just read, so the stored skins stay as they were.
    save.coins = coins;
    Save::setShopSave(save);
    // The builder runs inside loadSceneNow and cannot return anything, so it hands the canvas back
    // through canvas_. That is why it captures this and why the canvas exists by the time
    // openShopPanel needs it.
    engine::SceneManager::registerBuilder("MenuGame", [this](engine::Scene& s) {
      canvas_ = &engine::Canvas::create(s, "Canvas").gameObject();
    });
    EXPECT_TRUE(engine::SceneManager::loadSceneNow("MenuGame"));
    ShopController* shop = openShopPanel(*canvas_);
    frame();
    return *shop;
  }
  // Reads, changes and writes back one record after another, so the fields the callback leaves
  // alone keep their stored values. It goes past the shop: an open panel learns of the change when
  // it is told to refresh or activate.
  static void setEveryRecord(const std::function<void(PlayerData&)>& change) {
    for (const auto& key : ShopController::saves) {
      PlayerData r = Save::getSave(key);
      change(r);
      Save::setSave(key, r);
    }
  }
  static std::vector<PlayerData> records() {
    std::vector<PlayerData> out;
    for (const auto& key : ShopController::saves) out.push_back(Save::getSave(key));
    return out;
  }
  // A skin without a button yields the first button, since the function has to return a reference.
  ShopDetonaut& skin(ShopController& shop, DetonautSkins s) {
    for (auto& ref : shop.shopDetonauts)
      if (ref->detonautSkin == s) return *ref.get();
    return *shop.shopDetonauts.front().get();
  }
  engine::GameObject* canvas_ = nullptr;
};

// The two passes share one layer value, so the order of buying must not matter: Player, BombPass,
// BombAndBlockPass and Player, BlockPass, BombAndBlockPass end on the same layer.
TEST(ShopLayerRulesTest, PassesCombineIntoBombAndBlockPass) {
  const int player = layerIndex("Player"), bomb = layerIndex("BombPass"), block = layerIndex("BlockPass"),
            both = layerIndex("BombAndBlockPass");
  struct Case {
    int from, withBombPass, withBlockPass;
  };
  // Read the second row as: a record on BombPass stays there when given a bomb pass again, and
  // moves to BombAndBlockPass when given a block pass. The last row shows that neither pass takes
  // the other away.
  const Case cases[] = {{player, bomb, block}, {bomb, bomb, both}, {block, both, block}, {both, both, both}};
  for (const auto& c : cases) {
    SCOPED_TRACE(layerName(c.from));
    EXPECT_EQ(ShopController::layerWithBombPass(c.from), c.withBombPass);
    EXPECT_EQ(ShopController::layerWithBlockPass(c.from), c.withBlockPass);
  }
}

TEST_F(ShopTest, AnUpgradeBoughtWithExactlyItsPriceReachesAllSevenRecords) {
  // The purse holds exactly the price, the edge where a strict "more than" comparison would refuse
  // the sale.
  ShopController& shop = open(kBombPassPrice);
  shop.BuyBombPass();
  EXPECT_EQ(Save::getShopSave().coins, 0);
  EXPECT_EQ(shop.coins->text, "0");
  for (const auto& r : records()) EXPECT_EQ(r.layer, layerIndex("BombPass"));
  EXPECT_EQ(shop.bombPassText->text, "Active");
  EXPECT_EQ(shop.bombPassButton->color, ShopController::kGreen);
  const auto bought = events("purchase");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["item"], "bombPass");
  EXPECT_EQ(bought[0]["price"], kBombPassPrice);
  // The event reports the balance after the payment, not the one before it.
  EXPECT_EQ(bought[0]["coins"], 0);

  // Block pass on top of bomb pass: every record ends on both, bomb pass stays active.
  ShopSave save = Save::getShopSave();
  save.coins = kBlockPassPrice;
  Save::setShopSave(save);
  // The coins were changed in the store behind the open shop, so it has to be told before the next
  // purchase.
  shop.UpdateCoins();
  shop.BuyBlockPas();
  for (const auto& r : records()) EXPECT_EQ(r.layer, layerIndex("BombAndBlockPass"));
  // The labels are worked out again from the records here. A single layer value has to make both
  // buttons read as active.
  shop.refreshUpgrades();
  EXPECT_EQ(shop.bombPassText->text, "Active");
  EXPECT_EQ(shop.blockPassText->text, "Active");
}

TEST_F(ShopTest, TooFewCoinsOrAnOwnedUpgradeBuyNothing) {
  // One coin below the price, the other side of the edge tested above.
  ShopController& shop = open(kBombControlPrice - 1);
  shop.BuyBombControl();
  EXPECT_EQ(Save::getShopSave().coins, kBombControlPrice - 1);
  for (const auto& r : records()) EXPECT_FALSE(r.isBombControl);

  setEveryRecord([](PlayerData& r) { r.isBombControl = true; });
  ShopSave save = Save::getShopSave();
  save.coins = 1000;
  Save::setShopSave(save);
  shop.UpdateCoins();
  // The records were set without the shop, so its button is put into the owned state by hand
  // before the purchase is tried.
  shop.ActiveBombControl();
  shop.BuyBombControl();
  EXPECT_EQ(Save::getShopSave().coins, 1000) << "already active";
  EXPECT_TRUE(events("purchase").empty());
}

TEST_F(ShopTest, OnlyStoredCoinsPayAndOnlyAPlainPriceSells) {
  // Negative stored coins read as none, whatever the coin label was made to show.
  ASSERT_TRUE(engine::store::Preferences::instance().setString("SHOP", R"({"coins":-2147483648})"));
  // open reads the save before it replaces the coins, so the lowest 32-bit value just written has
  // to pass through getShopSave first.
  ShopController& shop = open(0);
  // Writing the JSON directly puts a negative balance under a shop that is already open.
  ASSERT_TRUE(engine::store::Preferences::instance().setString("SHOP", R"({"coins":-5})"));
  // The label claims a fortune while the store holds -5. A purchase that took its balance from the
  // label would go through.
  shop.coins->text = "99999";
  shop.BuyBombPass();
  skin(shop, DetonautSkins::BATMAN).OnClick();
  EXPECT_TRUE(events("purchase").empty());
  for (const auto& r : records()) EXPECT_EQ(r.layer, layerIndex("Player"));

  // A price label that is no plain number never sells, however rich the player is.
  ShopSave rich = Save::getShopSave();
  rich.coins = 5000;
  Save::setShopSave(rich);
  // A negative price would pay the buyer: 5000 - (-100) is 5100. The last text has eleven digits
  // and does not fit a 32-bit integer, whose top is 2147483647; the others are empty, a word and
  // an exponent form.
  for (const char* price : {"-100", "", "free", "1e2", "99999999999"}) {
    SCOPED_TRACE(price);
    shop.bombControlCoins->text = price;
    shop.BuyBombControl();
    skin(shop, DetonautSkins::SUPERMAN).coins->text = price;
    skin(shop, DetonautSkins::SUPERMAN).OnClick();
  }
  EXPECT_EQ(Save::getShopSave().coins, 5000);
  EXPECT_TRUE(events("purchase").empty());
  // Blanks around the digits are accepted, so the refusals above are not caused by spacing.
  EXPECT_EQ(Coins::parsePrice(" 250 "), 250);
}

TEST_F(ShopTest, CoinsAtTheTopStayThereWhateverTheWheelPays) {
  ShopController& shop = open(RecordLimits::kMaxCoins);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  // WHITE alone is worth 1000 coins, so a plain addition at the top would pass the limit at once.
  for (auto prize : {PrizeColor::WHITE, PrizeColor::PURPLE, PrizeColor::GREEN_2, PrizeColor::RED}) {
    wheel->giveWiningPrize(static_cast<int>(prize));
    EXPECT_EQ(Save::getShopSave().coins, RecordLimits::kMaxCoins);
  }
  EXPECT_EQ(wheel->coins->text, std::to_string(RecordLimits::kMaxCoins));
  // Both ends are clamped: ten below the top plus 1000 would overshoot by 990 and stops at the
  // top, and 5 - 1000 would be -995 and stops at 0.
  EXPECT_EQ(Coins::added(RecordLimits::kMaxCoins - 10, 1000), RecordLimits::kMaxCoins);
  EXPECT_EQ(Coins::added(5, -1000), 0);
}

// The label follows the record with the fewest lives. With six records at nine and one at eight
// the purchase is still open; it lifts the eight to nine and must not push the others to ten.
TEST_F(ShopTest, LivesAreAddedUpToNineUntilEveryRecordHasThem) {
  setEveryRecord([](PlayerData& r) { r.life = 9; });
  {
    PlayerData r = Save::getSave("multi2/player2");
    r.life = 8;
    Save::setSave("multi2/player2", r);
  }
  // Money for two lives, so the second refusal cannot come from an empty purse: one price is spent
  // and one is left.
  ShopController& shop = open(2 * kLifePrice);
  EXPECT_NE(shop.lifeText->text, "Max") << "one record is short of nine";
  shop.BuyLife();
  for (const auto& r : records()) EXPECT_EQ(r.life, 9);
  EXPECT_EQ(shop.lifeText->text, "Max");
  shop.BuyLife();
  EXPECT_EQ(Save::getShopSave().coins, kLifePrice) << "a full life bar cannot be bought again";
}

TEST_F(ShopTest, SkinButtonsBuyUseAndActivate) {
  // The price of the second skin plus ten: enough for the yellow one with 10 left over, too little
  // for the BATMAN one.
  ShopController& shop = open(kSkinPrices[1] + 10);
  ShopDetonaut& classic = skin(shop, DetonautSkins::DEFAULT);
  ShopDetonaut& sunny = skin(shop, DetonautSkins::YELLOW_DETONAUT);
  ShopDetonaut& night = skin(shop, DetonautSkins::BATMAN);
  EXPECT_EQ(classic.buyText->text, "Active");
  EXPECT_EQ(sunny.buyText->text, "Buy");
  night.OnClick();
  EXPECT_EQ(night.buyText->text, "Buy") << "too expensive";
  EXPECT_EQ(Save::getShopSave().detonautSkin, DetonautSkins::DEFAULT);

  sunny.OnClick();
  ShopSave save = Save::getShopSave();
  EXPECT_EQ(save.coins, 10);
  EXPECT_EQ(save.detonautSkin, DetonautSkins::YELLOW_DETONAUT);
  // The price list and the bought flags use the same index, 1 for the yellow skin.
  EXPECT_TRUE(save.boughtSkins[1]);
  EXPECT_EQ(sunny.buyText->text, "Active");
  EXPECT_EQ(sunny.image->color, ShopController::kGreen);
  // Activating a skin moves the one worn before from "Active" to "Use". Buttons still at "Buy"
  // must be left alone, or an unpaid skin would look owned.
  EXPECT_EQ(classic.buyText->text, "Use");
  EXPECT_EQ(classic.image->color, ShopController::kAzure);
  EXPECT_EQ(night.buyText->text, "Buy") << "a skin for sale stays for sale";

  classic.OnClick();
  EXPECT_EQ(Save::getShopSave().coins, 10) << "an owned skin costs nothing";
  EXPECT_EQ(Save::getShopSave().detonautSkin, DetonautSkins::DEFAULT);
  EXPECT_EQ(sunny.buyText->text, "Use");
}

TEST_F(ShopTest, TheAdvertisementMessagesFollowItsStates) {
  // The advertising settings are global and the shop starts loading as it opens, so they must be
  // in place before open. Even with no loading time the state is still LOADING after the first
  // frame; the result comes in a later one.
  engine::ads::AdsSettings failing = engine::ads::Advertising::settings();
  failing.failLoading = true;
  failing.loadSeconds = 0.0f;
  engine::ads::Advertising::setSettings(failing);
  ShopController& shop = open(0);
  EXPECT_EQ(shop.loadingRewardAds, AdLoadingState::LOADING);
  shop.onClickWatchAd();
  EXPECT_EQ(shop.AdError->text, ShopController::kAdLoading);
  ASSERT_TRUE(runUntil([&] { return shop.loadingRewardAds == AdLoadingState::FAIL; }));
  EXPECT_EQ(shop.AdError->text, ShopController::kAdFailed);
  // The same button gives a different answer in each state: while loading it reports that, and
  // after a failure a click replaces the failure text with the one about the connection.
  shop.onClickWatchAd();
  EXPECT_EQ(shop.AdError->text, ShopController::kNoInternet);

  engine::ads::AdsSettings working = engine::ads::Advertising::settings();
  working.failLoading = false;
  working.loadSeconds = 0.0f;
  engine::ads::Advertising::setSettings(working);
  // New settings do not revive the failed request, so another advertisement is asked for.
  shop.createRewardedAd();
  ASSERT_TRUE(runUntil([&] { return shop.loadingRewardAds == AdLoadingState::LOAD; }));
  EXPECT_EQ(shop.AdError->text, ShopController::kAdLoaded);
  shop.onClickWatchAd();
  ASSERT_TRUE(engine::ads::Advertising::isShowing());
  engine::ads::Advertising::skipShowing();
  ASSERT_TRUE(runUntil([&] { return shop.AdError->text == ShopController::kWatchAll; }));
  EXPECT_FALSE(shop.WheelOfFortune->activeSelf()) << "a skipped ad earns no spin";
}

// ---- wheel of fortune ----------------------------------------------------------------------

TEST(WheelOfFortuneTest, DrawsFallIntoTheirPrizesRangesAtTheEdges) {
  // The first and last draw of each range are listed, so a border moved by one shows up. The
  // widths are the odds out of 1000: RED has 0 to 349, which is 350 draws, and WHITE has 995 to
  // 999, which is 5.
  const std::pair<int, PrizeColor> cases[] = {
      {0, PrizeColor::RED},        {349, PrizeColor::RED},     {350, PrizeColor::ORANGE_2},
      {491, PrizeColor::ORANGE_2}, {492, PrizeColor::BLUE},    {634, PrizeColor::BLUE},
      {635, PrizeColor::ORANGE},   {776, PrizeColor::ORANGE},  {777, PrizeColor::GREEN},
      {919, PrizeColor::GREEN},    {920, PrizeColor::GREEN_2}, {969, PrizeColor::GREEN_2},
      {970, PrizeColor::PURPLE},   {994, PrizeColor::PURPLE},  {995, PrizeColor::WHITE},
      {999, PrizeColor::WHITE},
  };
  for (const auto& [r, prize] : cases)
    EXPECT_EQ(WheelOfFortunePopUp::prizeFor(r), static_cast<int>(prize)) << r;
  // One past the last draw belongs to no prize and gives -1 instead of the nearest range.
  EXPECT_EQ(WheelOfFortunePopUp::prizeFor(1000), -1);
  int covered = 0;
  // Both ends of a range count, hence the + 1: BLUE adds 634 - 492 + 1 = 143. Together with the
  // borders above, a sum of 1000 leaves no gap and no overlap.
  for (const auto& p : WheelOfFortunePopUp::kPrizes) covered += p.to - p.from + 1;
  EXPECT_EQ(covered, 1000) << "the ranges cover 0..999 once";
}

TEST(WheelOfFortuneTest, EverySectorIsAsBrightAsItsLegendAndUnlikeItsNeighbours) {
  const auto wheel = drawWheelPicture(120);
  const auto& colours = WheelOfFortunePopUp::kSectorColours;
  for (std::size_t k = 0; k < colours.size(); ++k) {
    // The middle of sector k, clockwise from the top.
    const float a = (static_cast<float>(k) + 0.5f) * WheelOfFortunePopUp::kSector * 3.14159265f / 180.0f;
    // 59.5 is the centre of a 120-pixel picture and 35 a radius within the coloured ring. Rows
    // grow downwards, so the cosine is subtracted. Sector 0 has its middle at 22.5 degrees and is
    // sampled at x 72, y 27.
    const int x = static_cast<int>(59.5f + std::sin(a) * 35.0f),
              y = static_cast<int>(59.5f - std::cos(a) * 35.0f);
    EXPECT_EQ(wheel->at(x, y), colours[k]) << "sector " << k << " is its legend swatch";
    // The remainder closes the circle, so the last sector is also compared with the first.
    const std::uint32_t next = colours[(k + 1) % colours.size()];
    EXPECT_GE(content::colourDistance(colours[k], next), 30.0) << "sectors " << k << " and " << (k + 1) % 8;
  }
}

TEST(WheelOfFortuneTest, TheSpinRestsInsideThePrizesSector) {
  for (int prize = 0; prize < 8; ++prize) {
    // The two offsets are the extremes: 5 degrees past the sector's start and 39, which leaves 6
    // before its end. The pointer therefore never rests on a border between two prizes.
    for (int extra : {5, 39}) {
      const auto steps = WheelOfFortunePopUp::spinSteps(prize, extra);
      // The 0.0 makes the sum a double. For prize 3 and offset 5 it is 135 + 5 + 7560 = 7700,
      // which leaves 140 degrees after the full turns, and 140 / 45 gives 3 again.
      const double total = std::accumulate(steps.begin(), steps.end(), 0.0);
      const double rest = std::fmod(total, 360.0);
      SCOPED_TRACE(testing::Message() << "prize " << prize << " extra " << extra);
      EXPECT_NEAR(total, 45.0 * prize + extra + 7560.0, 0.05) << "21 full turns after the sector";
      EXPECT_EQ(static_cast<int>(rest / 45.0), prize);
      EXPECT_GE(rest - 45.0 * prize, 5.0 - 0.05);
      EXPECT_GE(45.0 * (prize + 1) - rest, 6.0 - 0.05);
    }
  }
}

TEST_F(ShopTest, TheWheelPaysAtTheStartOfTheSpinAndKeepsThePrizeWhenClosed) {
  ShopController& shop = open(0);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(events("wheel_prize").empty()) << "building the panel pays nothing";
  // Activating the wheel is what starts a spin, and the prize is drawn and stored right then,
  // before any turning.
  shop.WheelOfFortune->setActive(true);
  const auto paid = events("wheel_prize");
  ASSERT_EQ(paid.size(), 1u);
  const int prize = paid[0]["index"];
  EXPECT_EQ(WheelOfFortunePopUp::prizeFor(paid[0]["r"]), prize);
  // Taken straight after the payment, so the comparison at the end catches a prize that closing
  // would take back or pay twice.
  const ShopSave afterStart = Save::getShopSave();
  // Indexed by prize; the zeros are upgrades, which leave the purse alone. The shop opened with no
  // coins, so the balance equals the win.
  const std::array<int, 8> coinsWon{0, 100, 0, 1000, 0, 1, 0, 50};
  EXPECT_EQ(afterStart.coins, coinsWon[static_cast<std::size_t>(prize)]);
  ASSERT_TRUE(runUntil([&] { return !wheel->spinning; }, 2000));
  const float rest = std::fmod(wheel->rotation, 360.0f);
  EXPECT_EQ(static_cast<int>(rest / 45.0f), prize);
  wheel->clickBack();
  EXPECT_EQ(Save::getShopSave(), afterStart) << "closing keeps the prize";
}

TEST_F(ShopTest, APurchaseTheCoinsDoNotCoverSaysSo) {
  ShopController& shop = open(kLifePrice - 1);
  shop.BuyLife();
  EXPECT_EQ(Save::getShopSave().coins, kLifePrice - 1) << "nothing bought";
  EXPECT_EQ(shop.notice->text, ShopController::kTooFewCoins);
  // The notice has to be gone before the skin is tried, or its old text would satisfy the next
  // check.
  ASSERT_TRUE(runUntil([&] { return shop.notice->text.empty(); }, 400)) << "the notice goes by itself";
  skin(shop, DetonautSkins::BATMAN).OnClick();
  EXPECT_EQ(shop.notice->text, ShopController::kTooFewCoins) << "a skin too dear says so as well";
  EXPECT_EQ(skin(shop, DetonautSkins::BATMAN).buyText->text, ShopDetonaut::kBuy);
}

TEST_F(ShopTest, TheWheelKeepsItsSecretUntilItStops) {
  ShopController& shop = open(10);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  // A seed whose first draw wins coins: the labels are what would tell.
  std::uint32_t seed = 1;
  // The draw is made just as the wheel makes it, then the seed is set again so that the spin
  // repeats it. The three prizes cover 350 + 50 + 25 of 1000 draws, so a fitting seed turns up
  // soon. Any other draw between the second seeding and the activation would break the match.
  for (;; ++seed) {
    engine::Random::seed(seed);
    const auto p = static_cast<PrizeColor>(WheelOfFortunePopUp::prizeFor(engine::Random::range(0, 1000)));
    if (p == PrizeColor::RED || p == PrizeColor::GREEN_2 || p == PrizeColor::PURPLE) break;
  }
  engine::Random::seed(seed);
  shop.WheelOfFortune->setActive(true);
  frame();
  ASSERT_TRUE(wheel->spinning);
  EXPECT_GT(Save::getShopSave().coins, 10) << "granted when the spin starts";
  for (int k = 0; k < 60; ++k) frame();
  ASSERT_TRUE(wheel->spinning);
  // The store already holds the win here; the labels must lag behind it until the wheel rests.
  EXPECT_EQ(shop.coins->text, "10") << "the shop does not tell while the wheel turns";
  EXPECT_EQ(wheel->coins->text, "10");
  EXPECT_EQ(wheel->prizeText->text, "");
  ASSERT_TRUE(runUntil([&] { return !wheel->spinning; }, 2000));
  EXPECT_EQ(shop.coins->text, std::to_string(Save::getShopSave().coins)) << "it tells once the wheel rests";
  EXPECT_EQ(wheel->coins->text, shop.coins->text);
  EXPECT_NE(wheel->prizeText->text, "");
}

TEST_F(ShopTest, AWheelClosedMidSpinShowsItsUpgradeInTheShopAtOnce) {
  ShopController& shop = open(0);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  std::uint32_t seed = 1;
  for (;; ++seed) {
    engine::Random::seed(seed);
    // BLUE is bomb control, an upgrade whose label in the shop can be watched.
    if (static_cast<PrizeColor>(WheelOfFortunePopUp::prizeFor(engine::Random::range(0, 1000))) ==
        PrizeColor::BLUE)
      break;
  }
  engine::Random::seed(seed);
  shop.WheelOfFortune->setActive(true);
  frames(10);
  EXPECT_NE(shop.bombControlText->text, "Active") << "bomb control won, not shown yet";
  // Closing ends the secrecy: the records already have the upgrade, so the shop must show it
  // without waiting for a full spin.
  wheel->clickBack();
  EXPECT_EQ(shop.bombControlText->text, "Active");
}

TEST_F(ShopTest, ASeededRunDrawsTheSameWheelPrizes) {
  ShopController& shop = open(0);
  auto draws = [&](std::uint32_t seed) {
    engine::Random::seed(seed);
    std::vector<int> r;
    for (int spin = 0; spin < 6; ++spin) {
      // A spin starts on activation, so an open wheel is closed first to get a fresh one.
      shop.WheelOfFortune->setActive(false);
      shop.WheelOfFortune->setActive(true);
      // The newest event belongs to the spin just started; its "r" is the raw draw, finer than the
      // prize index.
      r.push_back(events("wheel_prize").back()["r"]);
    }
    return r;
  };
  const auto first = draws(7);
  EXPECT_EQ(draws(7), first);
  EXPECT_NE(draws(8), first);
}

TEST_F(ShopTest, ABombPassWonOnTheWheelStaysActiveAfterADeath) {
  // Compared before the loop, which uses one list's size to index the other.
  ASSERT_EQ(ShopController::saves.size(), SaveKeys::UPGRADED.size());
  for (std::size_t k = 0; k < ShopController::saves.size(); ++k)
    EXPECT_EQ(ShopController::saves[k], SaveKeys::UPGRADED[k]);

  ShopController& shop = open(0);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  wheel->giveWiningPrize(static_cast<int>(PrizeColor::GREEN));
  PlayerData died = Save::getSave("single/player1");
  died.layer = layerIndex("Player");  // what a death stores
  Save::setSave("single/player1", died);
  // A wrong text is put in place, so "Active" can come only from the refresh.
  shop.bombPassText->text = "Buy";
  shop.refreshUpgrades();
  EXPECT_EQ(shop.bombPassText->text, "Active");
  // The refresh repairs the stored record too, not just the label, so the death does not cost the
  // pass.
  EXPECT_EQ(Save::getSave("single/player1").layer, layerIndex("BombPass"));
}

TEST_F(ShopTest, TheBackKeyClosesTheWheelFirstThenTheShop) {
  ShopController& shop = open(0);
  shop.WheelOfFortune->setActive(true);
  // Both panels are open and could take the key; the one on top must use it up.
  press(engine::Key::Escape);
  EXPECT_FALSE(shop.WheelOfFortune->activeSelf());
  EXPECT_TRUE(shop.gameObject().activeSelf()) << "one press closes one panel";
  press(engine::Key::Escape);
  EXPECT_FALSE(shop.gameObject().activeSelf());
}

TEST_F(ShopTest, WheelPrizesChangeEveryRecordOrTheCoins) {
  ShopController& shop = open(0);
  auto* wheel = shop.WheelOfFortune->getComponent<WheelOfFortunePopUp>();
  wheel->giveWiningPrize(static_cast<int>(PrizeColor::BLUE));
  for (const auto& r : records()) EXPECT_TRUE(r.isBombControl);
  EXPECT_EQ(shop.bombControlText->text, "Active");
  wheel->giveWiningPrize(static_cast<int>(PrizeColor::WHITE));
  EXPECT_EQ(Save::getShopSave().coins, 1000);
  EXPECT_EQ(wheel->coins->text, "1000");
  // With nine lives everywhere the life prize has nothing to add and must not go past the limit.
  setEveryRecord([](PlayerData& r) { r.life = 9; });
  wheel->giveWiningPrize(static_cast<int>(PrizeColor::ORANGE_2));
  for (const auto& r : records()) EXPECT_EQ(r.life, 9);
  EXPECT_EQ(shop.lifeText->text, "Max");
}

}  // namespace
}  // namespace game
