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
#include "game/modes/AnimationEnd.h"
#include "game/modes/survival/SurvivalBrick.h"
#include "game/modes/survival/SurvivalTileMap.h"
#include "game/persistence/LayerNames.h"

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
  bool changeDirectionWhenCollideForawrd;
  float percentToTeleport;
};

struct KindRow {
  SurvivalKind kind;
  /// Multiplies the copied art (0xRRGGBBAA), so a faster copy of a campaign kind reads as
  /// another creature; white for none. Only kinds that never teleport are tinted: a
  /// teleport's flicker paints the picture white.
  std::uint32_t tint;
};

constexpr std::uint32_t kNoTint = 0xFFFFFFFFu;

// From the first kind, which wanders slowly and is worth a brick at once, to the hunters
// that chase through the distance field, teleport or walk through bricks.
//            base         speed points  side back  on  hero   chase  blocked tele   tint
constexpr std::array<KindRow, SurvivalTileMap::kEnemyKinds> kKinds{{
    {{"Slime", 1.0f, 100, {20, 10, 70, 0}, false, false, 0.0f}, kNoTint},
    {{"Shroom", 1.0f, 200, {0, 0, 0, 0}, false, true, 0.0f}, kNoTint},
    {{"Bat", 1.5f, 300, {40, 10, 50, 0}, false, false, 0.0f}, kNoTint},
    {{"Frog", 1.5f, 400, {30, 20, 40, 10}, false, false, 0.0f}, kNoTint},
    {{"Crab", 2.0f, 500, {0, 0, 0, 0}, false, true, 0.0f}, kNoTint},
    {{"CoinGoblin", 2.0f, 700, {30, 10, 60, 0}, false, false, 0.0f}, kNoTint},
    {{"Owl", 2.0f, 900, {35, 5, 60, 0}, false, false, 0.5f}, kNoTint},
    {{"Flame", 2.5f, 1200, {45, 15, 40, 0}, false, false, 0.0f}, kNoTint},
    {{"Bear", 2.0f, 1500, {30, 10, 60, 0}, true, false, 0.0f}, kNoTint},
    {{"Frog", 2.5f, 2000, {30, 10, 50, 10}, true, false, 0.0f}, 0xFF9A8AFFu},
    {{"Dragon", 2.5f, 3000, {30, 10, 60, 0}, true, false, 0.0f}, kNoTint},
    {{"Crab", 3.0f, 3500, {30, 10, 60, 0}, true, false, 0.0f}, 0xB8A0FFFFu},
    {{"Knight", 3.0f, 4000, {30, 10, 60, 0}, true, false, 0.0f}, kNoTint},
    {{"Phantom", 2.5f, 5000, {40, 10, 50, 0}, true, false, 0.3f}, kNoTint},
}};

engine::Color colourOf(std::uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

void makeSurvivalEnemy(std::size_t index, const KindRow& row) {
  const std::string base = "Enemy/" + std::string(row.kind.base);
  const GameObject* campaign = engine::Resources::load(base);
  if (!campaign) {
    engine::log::warning("registerSurvivalTemplates: no campaign kind \"" + base + "\" to copy");
    return;
  }
  GameObject& copy = engine::Resources::registerTemplate(
      SurvivalTileMap::kEnemyFolder + std::to_string(index), campaign->cloneHierarchy());
  if (auto* enemy = copy.getComponent<Enemy>()) {
    const SurvivalKind& k = row.kind;
    enemy->speed = k.speed;
    enemy->points = k.points;
    enemy->turningProbability = k.weights[0];
    enemy->turnBackProbability = k.weights[1];
    enemy->probabilityOfNotTurning = k.weights[2];
    enemy->turnToPlayerProbobality = k.weights[3];
    enemy->isFollowThePlayer = k.isFollowThePlayer;
    enemy->changeDirectionWhenCollideForawrd = k.changeDirectionWhenCollideForawrd;
    enemy->percentToTeleport = k.percentToTeleport;
  }
  if (auto* sprite = copy.getComponent<engine::SpriteRenderer>()) sprite->color = colourOf(row.tint);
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
  root.addComponent<SurvivalBrick>().typ = look;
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
