// SPDX-License-Identifier: GPL-3.0-or-later
// The creature templates: where they are registered, their bodies, and that they wear the
// game's art when it is there. What each kind's values make it do: EnemyRosterTest.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "game/content/art/RegisterArt.h"
#include "game/enemies/Arion.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/persistence/LayerNames.h"
#include "game/player/PlayerTemplates.h"

namespace game {
namespace {

// Loads the creature and boss templates straight from the resource store and inspects their
// components, without spawning them. The fixture only empties the store and the collision matrix
// around each test and registers no templates, so each test chooses its own setup. The first two
// register templates without art, which must still yield complete objects; the last registers art
// first and then checks that the clips carry it.
class EnemyTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::clear();
    engine::CollisionMatrix::reset();
  }
  void TearDown() override {
    engine::Resources::clear();
    engine::CollisionMatrix::reset();
  }
};

TEST_F(EnemyTemplatesTest, EveryKindIsAnEnemyAtBothPathsWithATriggerBody) {
  registerPlayerTemplates();
  registerEnemyTemplates();
  bool coinKind = false;
  for (const EnemyKindValues& kind : enemyRoster()) {
    SCOPED_TRACE(std::string(kind.name));
    engine::GameObject* t = engine::Resources::load("Enemy/" + std::string(kind.name));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine::Resources::load("Enemies Prefabs\\" + t->name), t) << "the client finds it by its name";
    EXPECT_EQ(t->tag, "Enemy");
    EXPECT_EQ(t->layer, layerIndex("Enemy"));
    auto* box = t->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Cells are one unit wide, so the box must be narrower than a cell; a centred box of 0.8 would
    // leave 0.1 free on either side.
    EXPECT_LT(box->size().x, 1.0f);
    ASSERT_NE(t->getComponent<engine::Body>(), nullptr);
    EXPECT_EQ(t->getComponent<engine::Body>()->bodyType(), engine::BodyType::Kinematic);
    auto* e = t->getComponent<Enemy>();
    ASSERT_NE(e, nullptr);
    // whatToCollide holds one bit per layer number: layer 8 would be 1u << 8, or 256. Only the
    // Bomb bit is required here, whatever else the mask contains.
    EXPECT_NE(e->whatToCollide & (1u << layerIndex("Bomb")), 0u);
    EXPECT_EQ(e->g_points.get(), engine::Resources::load("Points"));
    EXPECT_EQ(t->name.find("Fire"), std::string::npos) << "a name with Fire would lose its pop-up";
    ASSERT_NE(t->getComponent<engine::Animator>(), nullptr);
    // A killed enemy has this bool set on its animator, so the controller has to declare it under
    // exactly this name.
    EXPECT_TRUE(t->getComponent<engine::Animator>()->controller()->findParameter("isDeath"));
    coinKind = coinKind || t->name.find("Coin") != std::string::npos;
  }
  EXPECT_TRUE(coinKind);
  // These three are only checked for being registered, apart from the component checks in the
  // loop.
  for (const char* extra : {"Enemy/Bear", "Enemy/Dragon", "Enemy/Phantom"})
    EXPECT_NE(engine::Resources::load(extra), nullptr) << extra;
}

TEST_F(EnemyTemplatesTest, ArionsHeadKnowsItsSegmentsAndEveryPartIsABoss) {
  registerPlayerTemplates();
  registerEnemyTemplates();
  engine::GameObject* head = engine::Resources::load(std::string(kArionHeadTemplate));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->name, Arion::kHeadName);
  EXPECT_EQ(engine::Resources::load("Enemies Prefabs\\Arion - Head"), head);
  auto* arion = head->getComponent<Arion>();
  ASSERT_NE(arion, nullptr);
  // This is the game's BodyType, which tells the parts of Arion apart; engine::BodyType in the
  // test above is the physics kind.
  EXPECT_EQ(arion->bodyType, BodyType::Head);
  EXPECT_EQ(arion->tail.get(), engine::Resources::load("Enemies Prefabs\\Arion - Tail"));
  EXPECT_EQ(arion->endTail.get(), engine::Resources::load("Enemies Prefabs\\Arion - EndTail"));
  // The null check inside the loop also covers the tail and endTail dereferences after it, since a
  // failed ASSERT leaves the test.
  for (engine::GameObject* part : {head, arion->tail.get(), arion->endTail.get()}) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->tag, "Boss");
    EXPECT_EQ(part->layer, layerIndex("Boss"));
    EXPECT_TRUE(part->getComponent<engine::BoxCollider>()->isTrigger);
  }
  EXPECT_EQ(arion->tail->getComponent<Arion>()->bodyType, BodyType::Tail);
  EXPECT_EQ(arion->endTail->getComponent<Arion>()->bodyType, BodyType::EndTail);
}

TEST_F(EnemyTemplatesTest, ClipsUseTheArtWhenItIsRegisteredAndEachArionPartHasItsOwn) {
  content::registerArt();
  registerPlayerTemplates();
  registerEnemyTemplates();
  for (const EnemyKindValues& kind : enemyRoster()) {
    auto walk = engine::AnimationClip::load("Enemies/" + std::string(kind.name) + "/Front");
    ASSERT_NE(walk, nullptr);
    ASSERT_FALSE(walk->frames.empty());
    EXPECT_EQ(walk->frames[0], engine::Resources::loadAsset<engine::Sprite>(
                                   "Sprites/Enemies/" + std::string(kind.name) + "/Walk/Down/0"))
        << kind.name;
  }
  // The colour is part of the clip's name but a folder in the sprite's path: for Tail,
  // Bosses/Arion/Tail/PURPLE Side must begin with Sprites/Bosses/Arion/Tail/PURPLE/Side/0.
  for (const char* part : {"Head", "Tail", "EndTail"}) {
    auto clip = engine::AnimationClip::load(std::string("Bosses/Arion/") + part + "/PURPLE Side");
    ASSERT_NE(clip, nullptr) << part;
    EXPECT_EQ(clip->frames[0], engine::Resources::loadAsset<engine::Sprite>(
                                   std::string("Sprites/Bosses/Arion/") + part + "/PURPLE/Side/0"))
        << part;
  }
}

}  // namespace
}  // namespace game
