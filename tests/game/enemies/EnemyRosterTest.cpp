// SPDX-License-Identifier: GPL-3.0-or-later
// The later stages' creatures: each kind is a full ordinary enemy at both paths, wears its
// own pictures, and the roster as a whole climbs from wanderers to
// fast, blinking hunters without outrunning a hero of the default record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/content/art/LaterEnemyArt.h"
#include "game/content/art/RegisterArt.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRoster.h"
#include "game/persistence/Save.h"
#include "game/player/PlayerTemplates.h"

namespace game {
namespace {

// Checks the later creature kinds as data, without running a level. The fixture empties the
// resource store and collision matrix, then registers art and templates, since clearing afterwards
// would wipe them. The tests walk laterEnemyRoster() and use each kind's name to build the paths
// of its template and walking clips. The last test gathers traits and speed extremes over the
// whole roster and judges them after its loop.
class EnemyRosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::clear();
    engine::CollisionMatrix::reset();
    content::registerArt();
    registerPlayerTemplates();
    registerEnemyTemplates();
    registerLaterEnemyTemplates();
  }
  void TearDown() override {
    engine::Resources::clear();
    engine::CollisionMatrix::reset();
  }
};

// What the values make each kind do is EnemyKindBehaviourTest's business.
TEST_F(EnemyRosterTest, EveryLaterKindIsAnEnemyAtBothPaths) {
  for (const EnemyKindValues& kind : laterEnemyRoster()) {
    SCOPED_TRACE(std::string(kind.name));
    engine::GameObject* t = engine::Resources::load("Enemy/" + std::string(kind.name));
    ASSERT_NE(t, nullptr);
    // Compares pointers, so both paths must lead to one template object, not to two alike. The
    // second path uses the template's own name, and its escaped backslash is a single character in
    // the key.
    EXPECT_EQ(engine::Resources::load("Enemies Prefabs\\" + t->name), t) << "the client finds it by its name";
    EXPECT_EQ(t->tag, "Enemy");
    EXPECT_EQ(t->name.find("Fire"), std::string::npos) << "a name with Fire would set off bombs";
    EXPECT_NE(t->getComponent<Enemy>(), nullptr);
  }
}

TEST_F(EnemyRosterTest, EachKindWearsItsOwnPicturesFacingTheWayItWalks) {
  // The two tables are paired by index, so a difference in length ends the test before either is
  // read past its end.
  ASSERT_EQ(content::kLaterEnemyKinds.size(), laterEnemyRoster().size());
  for (std::size_t i = 0; i < laterEnemyRoster().size(); ++i) {
    const EnemyKindValues& kind = laterEnemyRoster()[i];
    const content::EnemyKind& art = content::kLaterEnemyKinds[i];
    SCOPED_TRACE(std::string(kind.name));
    EXPECT_EQ(art.name, kind.name);
    EXPECT_EQ(art.directional, kind.HasDifferentAnimToEachDirection)
        << "a kind that turns its picture needs pictures for each heading, and the other way round";
    const std::string folder = "Sprites/Enemies/" + std::string(kind.name) + "/Walk/";
    // The sideways clip is matched with the Right pictures: for a kind named Slime,
    // Enemies/Slime/Side must begin with Sprites/Enemies/Slime/Walk/Right/0.
    for (auto [clip, dir] : {std::pair{"Front", "Down"}, {"Back", "Up"}, {"Side", "Right"}}) {
      auto c = engine::AnimationClip::load("Enemies/" + std::string(kind.name) + "/" + clip);
      ASSERT_NE(c, nullptr) << clip;
      ASSERT_EQ(static_cast<int>(c->frames.size()), art.walkFrames) << clip;
      EXPECT_EQ(c->frames[0], engine::Resources::loadAsset<engine::Sprite>(folder + dir + "/0")) << clip;
    }
  }
  // Names are the keys of the template and clip paths, so a name in both rosters would put two
  // kinds at one path.
  for (const EnemyKindValues& kind : enemyRoster())
    for (const EnemyKindValues& later : laterEnemyRoster()) EXPECT_NE(kind.name, later.name);
}

TEST_F(EnemyRosterTest, TheRosterClimbsFromWanderersToBlinkingHuntersTheHeroCanOutpace) {
  const float heroSpeed = Save::campaignDefaults().speed;
  bool blockedTurner = false, ghost = false, chaser = false, blinkingChaser = false, coin = false;
  float slowest = heroSpeed, fastestChaser = 0.0f;
  for (const EnemyKindValues& kind : laterEnemyRoster()) {
    EXPECT_LE(kind.speed, heroSpeed) << kind.name << " outruns a hero of the default record";
    const float weights = kind.weights[0] + kind.weights[1] + kind.weights[2] + kind.weights[3];
    // The four weights are shares of 100, such as 40, 30, 20 and 10; kinds with the flag set are
    // exempt from the sum.
    if (!kind.changeDirectionWhenCollideForward) {
      EXPECT_FLOAT_EQ(weights, 100.0f) << kind.name;
    }
    blockedTurner = blockedTurner || kind.changeDirectionWhenCollideForward;
    ghost = ghost || kind.passesBlocks;
    chaser = chaser || kind.isFollowThePlayer;
    // Both traits must meet in one kind: a chaser that never teleports and a wanderer that does
    // would leave this false.
    blinkingChaser = blinkingChaser || (kind.isFollowThePlayer && kind.percentToTeleport > 0.0f);
    coin = coin || std::string_view(kind.name).find("Coin") != std::string_view::npos;
    slowest = std::min(slowest, kind.speed);
    if (kind.isFollowThePlayer) fastestChaser = std::max(fastestChaser, kind.speed);
  }
  EXPECT_TRUE(blockedTurner && ghost && chaser && blinkingChaser && coin);
  EXPECT_LT(slowest, 1.0f) << "the meadow starts slower than the town";
  // Together with the limit on each kind's speed above, this needs the default hero speed itself
  // to exceed 2.5.
  EXPECT_GT(fastestChaser, 2.5f) << "the throne room ends faster than the castle";
}

}  // namespace
}  // namespace game
