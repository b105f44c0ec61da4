// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/WorldTemplates.h"

#include <array>
#include <cstdint>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tile.h"
#include "game/content/TemplateKit.h"
#include "game/grid/PrefabTile.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"
#include "game/world/BoostScript.h"
#include "game/world/Portal.h"

namespace game {

namespace {

using namespace kit;
using Look = DestructibleBlock::SpriteType;

// Fallback colours when the art is missing: one per look (in SpriteType order), so the
// stages stay apart even as flat squares.
constexpr std::array<std::uint32_t, DestructibleBlock::kSpriteTypeCount> kLookFlat{
    0xB05A3CFFu, 0x3C8C3CFFu, 0x9C7040FFu, 0x285A28FFu, 0x503030FFu, 0x8C8C96FFu, 0x6E6E7AFFu, 0x505064FFu};
// registerWorldClips() indexes this by PowerUpKind value, so the entries must stay in the order of
// that enum. Dropping one would still compile and leave a zero colour at the end.
constexpr std::array<std::uint32_t, kPowerUpKindCount> kBoostFlat{
    0x40C0F0FFu, 0xF06020FFu, 0xF04080FFu, 0xA08060FFu, 0x303030FFu, 0x8060C0FFu, 0xE0C020FFu, 0x40E080FFu};
constexpr std::uint32_t kPortalFlat = 0x6040E0FFu;
constexpr std::uint32_t kBurnFlat = 0xF0A020C0u;

std::string lookName(Look look) { return std::string(DestructibleBlock::spriteTypeName(look)); }

// One state machine serves the templates of all looks, built on the Brick clips. The clips are
// loaded by path, so registerWorldClips() has to register them before this runs.
std::shared_ptr<AnimatorController> buildBlockController() {
  const std::string base = "Destructible Block/" + lookName(Look::Brick) + "/";
  auto c = std::make_shared<AnimatorController>("Destructible Block");
  c->addBool("isDestroyed");
  c->addBool("isNoEnemy");
  c->addState("Idle", AnimationClip::load(base + "Idle"));
  c->addState("Hint", AnimationClip::load(base + "Hint"));
  // The end-of-animation hook releases what the block hides, or removes it once broken.
  c->addState("Break", AnimationClip::load(base + "Break")).addHook(AnimationEnd::shared());
  c->setDefaultState("Idle");
  // Hint asks for isDestroyed to be clear as well, so a block with both flags set has just one way
  // to go, to Break, and does not pass through Hint first. Nothing leads from Hint back to Idle,
  // and nothing leads out of Break.
  c->addTransition("Idle", "Hint").whenTrue("isNoEnemy").whenFalse("isDestroyed");
  c->addTransition("Idle", "Break").whenTrue("isDestroyed");
  c->addTransition("Hint", "Break").whenTrue("isDestroyed");
  return c;
}

std::shared_ptr<AnimatorController> buildBoostController() {
  auto c = std::make_shared<AnimatorController>("Boost");
  c->addState("Idle", AnimationClip::load("Boost/" + std::string(powerUpKindName(PowerUpKind::Speed))));
  return c;
}

// The starting state has no clip, so the burn stays unseen until isDestroy is set. Destroy has no
// transition out; what follows the burn is left to its end-of-animation hook.
std::shared_ptr<AnimatorController> buildBoostDestroyController() {
  auto c = std::make_shared<AnimatorController>("Boost Destroy");
  c->addBool("isDestroy");
  c->addState("None");
  c->addState("Destroy", AnimationClip::load("Boost/Destroy")).addHook(AnimationEnd::shared());
  c->setDefaultState("None");
  c->addTransition("None", "Destroy").whenTrue("isDestroy");
  return c;
}

std::shared_ptr<AnimatorController> buildPortalController() {
  auto c = std::make_shared<AnimatorController>("Portal");
  c->addBool("isActive");
  c->addState("Closed", AnimationClip::load("Portal/Closed"));
  c->addState("Opening", AnimationClip::load("Portal/Opening"));
  c->addState("Open", AnimationClip::load("Portal/Open"));
  c->setDefaultState("Closed");
  c->addTransition("Closed", "Opening").whenTrue("isActive");
  // The exit time of 1.0 holds this step back until the Opening clip has run through once. Without
  // it the portal would jump to Open as soon as Opening began, because isActive is already true by
  // then.
  c->addTransition("Opening", "Open").withExitTime(1.0f).whenTrue("isActive");
  // Closing has no exit time, so clearing isActive takes effect in the middle of the opening too,
  // not just once the portal stands open.
  c->addTransition("Opening", "Closed").whenFalse("isActive");
  c->addTransition("Open", "Closed").whenFalse("isActive");
  return c;
}

}  // namespace

std::string blockTemplatePath(Look look) { return "Blocks/" + lookName(look); }

// The separator is a backslash, not the slash of the block paths, and it is part of the key: a
// lookup with a slash asks for another name. The number is the kind's code, so kind 0 is found
// under "Boost Prefabs\2".
std::string boostTemplatePath(PowerUpKind kind) {
  return "Boost Prefabs\\" + std::to_string(powerUpCode(kind));
}

// Registers every clip before the first controller is built, since the build functions above fetch
// their clips by path. The clip paths here and in those functions must match letter for letter.
void registerWorldClips() {
  for (int i = 0; i < DestructibleBlock::kSpriteTypeCount; ++i) {
    const auto look = static_cast<Look>(i);
    const std::string art = "Sprites/Blocks/" + lookName(look);
    const std::string path = "Destructible Block/" + lookName(look) + "/";
    const std::uint32_t flat = kLookFlat[static_cast<std::size_t>(i)];
    auto idle = kit::frames(art + "/Idle", flat, 1);
    // Art without a first hint picture falls back to the idle frames. Going through kit::frames()
    // instead would turn a block that has idle art into flat squares while it hints.
    auto hint =
        engine::Resources::loadAsset<Sprite>(art + "/Hint/0") ? kit::frames(art + "/Hint", flat, 2) : idle;
    kit::registerClip(path + "Idle", "Idle", idle, 1.0f, true);
    kit::registerClip(path + "Hint", "Hint", hint, 3.0f, true);
    // The mask keeps the top bit of the lowest byte and clears the rest of that byte, so
    // 0xB05A3CFF becomes 0xB05A3C80: the flat squares of a breaking block differ from those of a
    // whole one.
    kit::registerClip(path + "Break", "Break", kit::frames(art + "/Break", flat & 0xFFFFFF80u, 6), 12.0f,
                      false);
  }
  // The name from kPowerUpKindNames makes up both the clip path and the art folder.
  // buildBoostController() asks for its clip by powerUpKindName(), so the two must give the same
  // text for Speed.
  for (int k = 0; k < kPowerUpKindCount; ++k) {
    const std::string name(kPowerUpKindNames[static_cast<std::size_t>(k)]);
    kit::registerClip("Boost/" + name, name,
                      kit::frames("Sprites/PowerUps/" + name, kBoostFlat[static_cast<std::size_t>(k)], 2),
                      4.0f, true);
  }
  kit::registerClip("Boost/Destroy", "Destroy", kit::frames("Sprites/PowerUps/Destroy", kBurnFlat, 6), 12.0f,
                    false);
  kit::registerClip("Portal/Closed", "Closed",
                    kit::frames("Sprites/Portal/Closed", kPortalFlat & 0xFFFFFF80u, 1), 1.0f, true);
  kit::registerClip("Portal/Opening", "Opening", kit::frames("Sprites/Portal/Opening", kPortalFlat, 4), 10.0f,
                    false);
  kit::registerClip("Portal/Open", "Open", kit::frames("Sprites/Portal/Open", kPortalFlat, 4), 8.0f, true);

  // These calls stay below the clip registrations; moved up, the controllers would be built from
  // clips that are not there yet.
  kit::registerController("Controllers/Destructible Block", buildBlockController());
  kit::registerController("Controllers/Boost", buildBoostController());
  kit::registerController("Controllers/Boost Destroy", buildBoostDestroyController());
  kit::registerController("Controllers/Portal", buildPortalController());
}

GameObject& makeBlockTemplate(Look look) {
  // A solid full cell: blast pieces in the neighbouring cells touch it across the shared edge.
  kit::ActorDef def;
  def.path = blockTemplatePath(look);
  def.name = "Destructible Block";
  def.tag = "Destructible Block";
  def.layer = layerIndex("Block");
  def.trigger = false;
  def.controller = "Controllers/Destructible Block";
  GameObject& root = kit::createActor(def);
  // Name, tag, layer and controller are the same for all blocks; the look is carried by this field
  // and by the template path.
  root.addComponent<DestructibleBlock>().spriteType = look;
  return root;
}

GameObject& makeBoostTemplate(PowerUpKind kind) {
  // A full cell, like the block it replaces: the blast that revealed it still touches it
  // and, leaving, makes it fair game for the next one.
  kit::ActorDef def;
  def.path = boostTemplatePath(kind);
  def.name = std::string(powerUpKindName(kind)) + " Boost";
  def.tag = "Boost";
  def.layer = layerIndex("Boost");
  def.controller = "Controllers/Boost";
  def.sorting = engine::SortingLayer::Default;
  GameObject& root = kit::createActor(def);
  root.addComponent<BoostScript>().powerUpKind = kind;

  // The burn gets a child of its own, with a separate renderer and animator, so it can play on the
  // Effects layer while the root keeps its Boost controller on the Default layer.
  GameObject& burn = kit::addChild(root, "Destroy anim");
  auto& burnSprite = burn.addComponent<engine::SpriteRenderer>();
  burnSprite.sortingLayer = engine::SortingLayer::Effects;
  // The controller is fetched at this moment, not by name later on, so registerWorldClips() must
  // have run before any power-up template is made.
  burn.addComponent<engine::Animator>(kit::controller("Controllers/Boost Destroy"));
  return root;
}

// No enemies are set here. setPortalEnemies() looks this template up by kPortalTemplate and fills
// the component's list in place.
GameObject& makePortalTemplate() {
  kit::ActorDef def;
  def.path = std::string(kPortalTemplate);
  def.name = "Portal";
  def.tag = "Finish";
  def.layer = layerIndex("Finish");
  def.controller = "Controllers/Portal";
  def.sorting = engine::SortingLayer::Default;
  GameObject& root = kit::createActor(def);
  root.addComponent<Portal>();
  return root;
}

// The tile refers to the portal by template path, not by object, so this function does not need
// the template to exist yet. Its picture is the first closed frame as loaded, without the flat
// square that the clips fall back to.
void registerPortalTile() {
  auto tile = std::make_shared<PrefabTile>();
  tile->name = std::string(kPortalTileAsset);
  tile->templatePath = std::string(kPortalTemplate);
  tile->sprite = engine::Resources::loadAsset<Sprite>("Sprites/Portal/Closed/0");
  // Registered under the base type engine::Tile rather than as a PrefabTile, hence the explicit
  // pointer conversion.
  engine::Resources::registerAsset<engine::Tile>(std::string(kPortalTileAsset),
                                                 std::shared_ptr<engine::Tile>(tile));
}

// Replaces the portal template's list rather than adding to it, so a second call with the same
// paths leaves the same list, and an empty vector empties it. Order and duplicates are kept.
// Without a registered portal template it logs a warning and changes nothing.
void setPortalEnemies(const std::vector<std::string>& enemyPaths) {
  GameObject* portal = engine::Resources::load(std::string(kPortalTemplate));
  auto* component = portal ? portal->getComponent<Portal>() : nullptr;
  if (!component) {
    engine::log::warning("setPortalEnemies: the portal template is not registered");
    return;
  }
  component->SpawnGameObject.clear();
  for (const auto& path : enemyPaths) {
    // An unknown path does not stop the loop: of three paths with the middle one unknown, the
    // first and third are entered, in that order.
    if (GameObject* enemy = engine::Resources::load(path))
      component->SpawnGameObject.emplace_back(enemy);
    else
      engine::log::warning("setPortalEnemies: no template \"" + path + "\"");
  }
}

// Clips and controllers come first because makeBoostTemplate() fetches a controller while it
// builds. The loops cast plain indices to the enums, which relies on their values running from 0
// without gaps.
void registerWorldTemplates() {
  registerWorldClips();
  for (int i = 0; i < DestructibleBlock::kSpriteTypeCount; ++i) makeBlockTemplate(static_cast<Look>(i));
  for (int k = 0; k < kPowerUpKindCount; ++k) makeBoostTemplate(static_cast<PowerUpKind>(k));
  makePortalTemplate();
  registerPortalTile();
}

}  // namespace game
