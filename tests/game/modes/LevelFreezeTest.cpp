// SPDX-License-Identifier: GPL-3.0-or-later
// The level stands still while the no-lives panel or an advertisement card covers it: the
// clock, the enemies and a bomb laid before the hero died wait, and go on once the card is
// gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/Interstitial.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/content/AdvertisingSetup.h"
#include "game/enemies/Enemy.h"
#include "game/modes/CampaignTestLevel.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"

namespace game::modestest {
namespace {

class LevelFreezeTest : public CampaignLevelTest {
 protected:
  std::string clock() {
    engine::GameObject* bar = scene().findWithTag("Statistic");
    engine::GameObject* o = bar ? bar->find("Bar/Clock/Text") : nullptr;
    auto* l = o ? o->getComponent<engine::Label>() : nullptr;
    return l ? l->text : "<none>";
  }
  std::vector<engine::Vec2> enemyPlaces() {
    std::vector<engine::Vec2> out;
    for (auto* e : scene().findObjectsOfType<Enemy>(true)) out.push_back(e->transform().position());
    return out;
  }
  /// The hero lays a bomb that waits `seconds` before it goes off.
  Bomb* layBomb(float seconds) {
    hero()->PlantTheBomb();
    auto* bomb = scene().findObjectOfType<Bomb>();
    if (bomb) bomb->timeToExplode = seconds;
    return bomb;
  }
};

TEST_F(LevelFreezeTest, UnderTheNoLivesPanelTheClockEnemiesAndABombLaidBeforeDeathWait) {
  PlayerData record = Save::getSave("single/player1");
  record.life = 1;
  Save::setSave("single/player1", record);
  startLevel("Stage 1-1");
  for (int k = 0; k < 90; ++k) frame();  // the enemies are out and walking
  ASSERT_FALSE(enemyPlaces().empty());
  ASSERT_NE(layBomb(60.0f), nullptr);
  hero()->DestroyGameObject();
  engine::GameObject* panel = controller()->extraLifeAD.get();
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }));
  frame();
  ASSERT_TRUE(controller()->isLevelCovered());

  Bomb* bomb = scene().findObjectOfType<Bomb>();
  ASSERT_NE(bomb, nullptr) << "the bomb laid before the death is still there";
  bomb->bombTimer = bomb->timeToExplode - 0.5f;  // half a second from going off
  const std::string clockBefore = clock();
  const auto placesBefore = enemyPlaces();
  const int pointsBefore = Session::get().points;
  for (int k = 0; k < 300; ++k) frame();  // five seconds under the panel

  EXPECT_EQ(clock(), clockBefore) << "the clock waits";
  EXPECT_EQ(enemyPlaces(), placesBefore) << "the enemies wait";
  ASSERT_NE(scene().findObjectOfType<Bomb>(), nullptr) << "the bomb waits";
  EXPECT_FALSE(scene().findObjectOfType<Bomb>()->hasExploded());
  EXPECT_EQ(Session::get().points, pointsBefore) << "nothing scores";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // Leaving for the menu gives the next scene the normal speed.
  engine::SceneManager::registerBuilder("MenuGame", [](engine::Scene& s) { s.createObject("Menu"); });
  controller()->BackToMenu();
  frame();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelFreezeTest, AnAdvertisementCardHoldsTheLevelUntilItIsGone) {
  startLevel("Stage 1-1");
  Bomb* bomb = layBomb(1.0f);
  ASSERT_NE(bomb, nullptr);
  engine::ads::Interstitial card;
  card.load(AdvertisingSetup::interstitialUnitId);
  ASSERT_TRUE(runUntilRealtime([&] { return card.isLoaded(); }));
  card.show();
  ASSERT_TRUE(engine::ads::Advertising::isShowing());
  frame();
  const float timer = bomb->bombTimer;
  const std::string clockBefore = clock();
  int framesUnder = 0;
  while (engine::ads::Advertising::isShowing() && framesUnder < 100000) {
    frame();
    ++framesUnder;
  }
  ASSERT_GT(framesUnder, 0);
  EXPECT_EQ(clock(), clockBefore);
  ASSERT_NE(scene().findObjectOfType<Bomb>(), nullptr) << "not gone off under the card";
  EXPECT_FLOAT_EQ(bomb->bombTimer, timer);
  ASSERT_TRUE(runUntil(
      [&] {
        return scene().findObjectOfType<Bomb>() == nullptr || scene().findObjectOfType<Bomb>()->hasExploded();
      },
      200))
      << "once the card is gone the bomb goes off";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game::modestest
