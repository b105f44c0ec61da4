// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/survival/SurvivalTemplates.h"

#include <array>
#include <cstdint>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/TemplateKit.h"
#include "game/enemies/Enemy.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;

/// The values of one survival kind: the campaign kind it copies and what it changes.
struct SurvivalKind {
  /// The campaign kind ("Enemy/<base>") whose art, body and animations it takes.
  std::string_view base;
  float speed;
  int points;
  /// TURN_SIDE, TURN_BACK, NOT_TURN, TURN_TO_PLAYER, in percent.
  std::array<float, 4> weights;
  bool isFollowThePlayer;
  bool changeDirectionWhenCollideForward;
  float percentToTeleport;
};

// From the first kind, which wanders slowly and is worth a brick at once, through kinds that
// turn only when blocked, fly fast or teleport, to the hunters that chase through the
// distance field; the last one also walks through bricks. Each one is worth more than the
// one before.
//            base         speed points  side back  on  hero   chase  blocked tele
constexpr std::array<SurvivalKind, SurvivalTileMap::kEnemyKinds> kKinds{{
    {"Slime", 1.0f, 100, {20, 10, 70, 0}, false, false, 0.0f},
    {"Snail", 0.8f, 150, {10, 5, 85, 0}, false, false, 0.0f},
    {"Shroom", 1.0f, 200, {0, 0, 0, 0}, false, true, 0.0f},
    {"Bat", 1.5f, 300, {40, 10, 50, 0}, false, false, 0.0f},
    {"Turtle", 1.2f, 350, {0, 0, 0, 0}, false, true, 0.0f},
    {"Frog", 1.5f, 400, {30, 20, 40, 10}, false, false, 0.0f},
    {"Bee", 2.0f, 500, {45, 15, 40, 0}, false, false, 0.0f},
    {"Spider", 2.0f, 700, {35, 10, 45, 10}, false, false, 0.0f},
    {"Owl", 2.0f, 900, {35, 5, 60, 0}, false, false, 0.5f},
    {"Bear", 2.0f, 1200, {30, 10, 60, 0}, true, false, 0.0f},
    {"Wolf", 2.5f, 1800, {30, 10, 60, 0}, true, false, 0.0f},
    {"Dragon", 2.5f, 3000, {30, 10, 60, 0}, true, false, 0.0f},
    {"Knight", 3.0f, 4000, {30, 10, 60, 0}, true, false, 0.0f},
    {"Phantom", 2.5f, 5000, {40, 10, 50, 0}, true, false, 0.3f},
}};

void makeSurvivalEnemy(std::size_t index, const SurvivalKind& k) {
  const std::string base = "Enemy/" + std::string(k.base);
  const GameObject* campaign = engine::Resources::load(base);
  if (!campaign) {
    engine::log::warning("registerSurvivalTemplates: no campaign kind \"" + base + "\" to copy");
    return;
  }
  GameObject& copy = engine::Resources::registerTemplate(
      SurvivalTileMap::kEnemyFolder + std::to_string(index), campaign->cloneHierarchy());
  if (auto* enemy = copy.getComponent<Enemy>()) {
    enemy->speed = k.speed;
    enemy->points = k.points;
    enemy->turningProbability = k.weights[0];
    enemy->turnBackProbability = k.weights[1];
    enemy->probabilityOfNotTurning = k.weights[2];
    enemy->turnToPlayerProbability = k.weights[3];
    enemy->isFollowThePlayer = k.isFollowThePlayer;
    enemy->changeDirectionWhenCollideForward = k.changeDirectionWhenCollideForward;
    enemy->percentToTeleport = k.percentToTeleport;
  }
}

// ---- the brick -------------------------------------------------------------------------

constexpr const char* kBrickController = "Controllers/Survival Brick";

void registerBrickClips() {
  // The first look's art: the controller's own clips, which each brick swaps for its look's.
  const std::string art = "Sprites/Blocks/Brick";
  const std::uint32_t flat = 0xB05A3CFFu;
  kit::registerClip("Survival Brick/Idle", "Idle", kit::frames(art + "/Idle", flat, 1), 1.0f, true);
  kit::registerClip("Survival Brick/Destroy", "Destroy", kit::frames(art + "/Break", flat & 0xFFFFFF80u, 6),
                    14.0f, false);
  auto c = std::make_shared<AnimatorController>("Survival Brick");
  c->addBool("isDestroyed");
  c->addState("Idle", AnimationClip::load("Survival Brick/Idle"));
  // The end-of-animation hook releases the hidden power-up, or removes the broken brick.
  c->addState("Destroy", AnimationClip::load("Survival Brick/Destroy")).addHook(AnimationEnd::shared());
  c->setDefaultState("Idle");
  c->addTransition("Idle", "Destroy").whenTrue("isDestroyed");
  kit::registerController(kBrickController, c);
}

void makeBrickTemplate(TypeOfSurvivalBlock look) {
  // A solid full cell like the campaign block: blasts stop at it and break it.
  kit::ActorDef def;
  def.path = survivalBlockTemplatePath(look);
  def.name = "Survival Brick";
  def.tag = "Destructible Block";
  def.layer = layerIndex("Block");
  def.trigger = false;
  def.controller = kBrickController;
  GameObject& root = kit::createActor(def);
  root.addComponent<SurvivalBrick>().kind = look;
  GameObject& glow = kit::addChild(root, "effect");
  auto& shine = glow.addComponent<engine::SpriteRenderer>();
  shine.sprite = kit::flatSquare(0xFFFFFFFFu);
  shine.sortingLayer = engine::SortingLayer::Effects;
}

}  // namespace

std::string survivalBlockTemplatePath(TypeOfSurvivalBlock look) {
  return std::string(kSurvivalBlocksFolder) + "/" + std::string(survivalBlockName(look));
}

TypeOfSurvivalBlock survivalBlockLookOf(std::string_view name) {
  for (std::size_t i = 0; i < kSurvivalBlockNames.size(); ++i)
    if (kSurvivalBlockNames[i] == name) return static_cast<TypeOfSurvivalBlock>(i);
  return TypeOfSurvivalBlock::Brick;
}

void registerSurvivalTemplates() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) makeSurvivalEnemy(i, kKinds[i]);
  registerBrickClips();
  for (std::size_t i = 0; i < kSurvivalBlockNames.size(); ++i)
    makeBrickTemplate(static_cast<TypeOfSurvivalBlock>(i));
}

}  // namespace game
