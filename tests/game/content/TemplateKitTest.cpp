// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "game/content/TemplateKit.h"
#include "game/persistence/LayerNames.h"

namespace {

using namespace game;

// Exercises the template helpers through the engine's shared resource registry. A test registers
// the sprites, clips or controllers it needs, calls a helper, and then inspects the mask, frames,
// sprite or game object that comes out. An actor definition names its controller by path, so the
// controller is registered before the actor is created. The registry is cleared before and after
// each test, because an asset left behind could make a path resolve that a later test expects to
// be missing.
class TemplateKitTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::clear(); }
  void TearDown() override { engine::Resources::clear(); }
};

TEST_F(TemplateKitTest, MaskOfSkipsNamesNoLayerHas) {
  const std::uint32_t mask = kit::maskOf({"Wall", "no such layer", "Block"});
  // The unknown name adds no bit at all, so exactly the two known layers remain.
  EXPECT_EQ(mask, (1u << layerIndex("Wall")) | (1u << layerIndex("Block")));
}

TEST_F(TemplateKitTest, FramesStopAtTheFirstGapAndFallBackOnlyWithoutArt) {
  auto picture = kit::flatSquare(0xFF0000FFu);
  engine::Resources::registerAsset<const engine::Sprite>("Art/Walk/0", picture);
  engine::Resources::registerAsset<const engine::Sprite>("Art/Walk/1", picture);
  engine::Resources::registerAsset<const engine::Sprite>("Art/Walk/3", picture);  // after a gap: not read
  EXPECT_EQ(kit::frames("Art/Walk", 0x00FF00FFu, 5).size(), 2u);

  const kit::Frames standIns = kit::frames("Art/Missing", 0x00FF00FFu, 3);
  ASSERT_EQ(standIns.size(), 3u);
  EXPECT_TRUE(kit::isStandIn(standIns[0]));
  EXPECT_EQ(standIns[0]->image->at(0, 0), 0x00FF00FFu);
}

TEST_F(TemplateKitTest, AnInsetStandInLeavesItsBorderClear) {
  // With an inset of 2, a 16 by 24 square is filled over columns 2 to 13 and rows 2 to 21. The
  // four pixels below sit just outside and just inside two opposite corners, so an inset wrong by
  // one fails.
  auto s = kit::flatSquare(0xFFFFFFFFu, 16, 24, 2);
  EXPECT_EQ(s->w, 16);
  EXPECT_EQ(s->h, 24);
  EXPECT_EQ(s->image->at(1, 1), 0u);
  EXPECT_EQ(s->image->at(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(s->image->at(13, 21), 0xFFFFFFFFu);
  EXPECT_EQ(s->image->at(14, 22), 0u);
}

TEST_F(TemplateKitTest, ActorCarriesWhatItsDefinitionSays) {
  auto c = std::make_shared<engine::AnimatorController>("Test");
  c->addState("Idle", kit::registerClip("Test/Idle", "Idle", {kit::flatSquare(0xFFu)}, 1.0f, true));
  kit::registerController("Controllers/Test", c);

  kit::ActorDef def;
  def.path = "Test/Actor";
  def.name = "Actor";
  def.tag = "Enemy";
  def.layer = layerIndex("Enemy");
  def.body = engine::BodyType::Kinematic;
  def.box = {0.8f, 0.6f};
  def.boxOffset = {0.0f, -0.25f};
  def.controller = "Controllers/Test";
  def.sorting = engine::SortingLayer::Effects;
  def.sortingOrder = 3;
  kit::createActor(def);

  // Looked up by path instead of using the returned reference, which also proves that the actor
  // was registered under def.path.
  engine::GameObject* actor = engine::Resources::load("Test/Actor");
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->name, "Actor");
  EXPECT_EQ(actor->tag, "Enemy");
  EXPECT_EQ(actor->layer, layerIndex("Enemy"));
  auto* body = actor->getComponent<engine::Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), engine::BodyType::Kinematic);
  auto* box = actor->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The definition above leaves trigger alone, so this is its default; the next test turns it off.
  EXPECT_TRUE(box->isTrigger);
  EXPECT_FLOAT_EQ(box->size().x, 0.8f);
  EXPECT_FLOAT_EQ(box->offset().y, -0.25f);
  auto* sprite = actor->getComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sortingLayer, engine::SortingLayer::Effects);
  EXPECT_EQ(sprite->sortingOrder, 3);
  auto* animator = actor->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Compares pointers: the actor uses the registered controller itself, not a copy.
  EXPECT_EQ(animator->controller(), c);
}

TEST_F(TemplateKitTest, AnActorWithoutControllerOrBodyIsABareBox) {
  // Only the path and the trigger flag are set. Without a controller the actor gets neither an
  // animator nor a sprite renderer.
  kit::ActorDef def;
  def.path = "Test/Sign";
  def.trigger = false;
  engine::GameObject& sign = kit::createActor(def);
  // Compared with a freshly made object, so the test does not depend on what the default tag is.
  EXPECT_EQ(sign.tag, engine::GameObject("x").tag);  // the default tag is kept
  EXPECT_EQ(sign.getComponent<engine::Body>(), nullptr);
  EXPECT_EQ(sign.getComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_EQ(sign.getComponent<engine::Animator>(), nullptr);
  ASSERT_NE(sign.getComponent<engine::BoxCollider>(), nullptr);
  EXPECT_FALSE(sign.getComponent<engine::BoxCollider>()->isTrigger);
}

}  // namespace
