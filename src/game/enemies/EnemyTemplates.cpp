// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/EnemyTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/TemplateKit.h"
#include "game/enemies/Arion.h"
#include "game/enemies/BossColor.h"
#include "game/enemies/BossTemplates.h"
#include "game/enemies/DestroyComponentOnCollision.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/FireBall.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"

namespace game {

namespace {

using namespace kit;

// Creatures are a little smaller than a cell, so that a creature in the next cell never
// touches a hero or a blast by skin; they still fill enough of it to be hit crossing a cell.
constexpr float kCreatureBody = 0.8f;

// ---- the roster ------------------------------------------------------------------------
//                name          speed points  side back  on  hero  chase blocked tele   dirs  ghost flat
const std::array<EnemyKindValues, 12> kRoster{{
    {"Slime", 1.0f, 100, {20, 10, 70, 0}, false, false, 0.0f, false, false, 0x5CC25CFFu},
    {"Shroom", 1.0f, 200, {0, 0, 0, 0}, false, true, 0.0f, true, false, 0xD04A3CFFu},
    {"Bat", 1.5f, 300, {40, 10, 50, 0}, false, false, 0.0f, false, false, 0x8A5AC8FFu},
    {"Frog", 1.5f, 400, {30, 20, 40, 10}, false, false, 0.0f, false, false, 0x2E8B57FFu},
    {"Crab", 2.0f, 500, {0, 0, 0, 0}, false, true, 0.0f, false, false, 0xE07830FFu},
    {"CoinGoblin", 2.0f, 800, {30, 10, 60, 0}, true, false, 0.0f, true, false, 0x8CD05AFFu},
    {"Bear", 2.0f, 1000, {30, 10, 60, 0}, true, false, 0.0f, true, false, 0x8B5A2BFFu},
    {"Owl", 2.0f, 1500, {35, 5, 60, 0}, false, false, 0.5f, false, false, 0x9A6A4AFFu},
    {"Flame", 2.5f, 2000, {45, 15, 40, 0}, false, false, 0.0f, false, false, 0xE8402CFFu},
    {"Dragon", 2.5f, 3000, {30, 10, 60, 0}, true, false, 0.0f, true, false, 0x3FAE6AFFu},
    {"Knight", 3.0f, 4000, {30, 10, 60, 0}, true, false, 0.0f, true, false, 0xB8B8C8FFu},
    {"Phantom", 2.0f, 5000, {40, 10, 50, 0}, true, false, 0.3f, false, true, 0xD8D8F0C0u},
}};

// The flat fallback of a dying creature fades to nothing over its last frame.
void fadeStandInDeath(kit::Frames& death) {
  if (death.size() == 4 && kit::isStandIn(death[0])) death.back() = nullptr;
}

// A square a little inside the cell, so flat creatures read as figures on the floor.
std::shared_ptr<const Sprite> creatureStandIn(std::uint32_t rgba) { return kit::flatSquare(rgba, 16, 16, 2); }

// ---- ordinary kinds ----------------------------------------------------------------------

std::string enemyClipPath(std::string_view kind, std::string_view clip) {
  // Kind "Bat" with clip "Side" gives "Enemies/Bat/Side". Registering and loading both go through
  // here, so the two paths cannot drift apart.
  return "Enemies/" + std::string(kind) + "/" + std::string(clip);
}

}  // namespace

void registerEnemyKindClips(const EnemyKindValues& kind) {
  const std::string art = "Sprites/Enemies/" + std::string(kind.name);
  // Pairs the clip's name with the art folder it is drawn from, because the two differ: "Side" is
  // drawn from "Right". There is no clip of its own for walking left.
  struct Walk {
    const char* clip;
    const char* dir;
  };
  for (const Walk& w : {Walk{"Front", "Down"}, Walk{"Back", "Up"}, Walk{"Side", "Right"}})
    kit::registerClip(enemyClipPath(kind.name, w.clip), w.clip,
                      kit::frames(art + "/Walk/" + w.dir, creatureStandIn(kind.flat), 3), 6.0f, true);
  auto death = kit::frames(art + "/Death", creatureStandIn(kind.flat), 4);
  // Must run before the registration below, which moves the frames away.
  fadeStandInDeath(death);
  kit::registerClip(enemyClipPath(kind.name, "Death"), "Death", std::move(death), 10.0f, false);

  auto c = std::make_shared<AnimatorController>("Enemy " + std::string(kind.name));
  // These names are the contract with the code that drives the animator: a renamed parameter has
  // to change there as well.
  for (const char* p : {"isFront", "isBack", "isSide", "isDeath"}) c->addBool(p);
  c->addState("Front", AnimationClip::load(enemyClipPath(kind.name, "Front")));
  c->addState("Back", AnimationClip::load(enemyClipPath(kind.name, "Back")));
  c->addState("Side", AnimationClip::load(enemyClipPath(kind.name, "Side")));
  // A dead enemy is removed, with its score pop-up, once the death has played.
  c->addState("Death", AnimationClip::load(enemyClipPath(kind.name, "Death")))
      .addHook(AnimationEnd::shared());
  c->setDefaultState("Front");
  // The four conditions exclude each other, so their order does not matter: death wins over side,
  // side over back, and front is what remains. With isSide and isBack both true only "Side"
  // matches.
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  // Every walking transition demands that isDeath is false. Without that a dying creature that
  // still has isSide set could be pulled out of "Death" before its end hook removes it.
  c->addAnyStateTransition("Side").whenFalse("isDeath").whenTrue("isSide");
  c->addAnyStateTransition("Back").whenFalse("isDeath").whenFalse("isSide").whenTrue("isBack");
  // Front is chosen because the other three are false, not by reading isFront, so a creature with
  // no pose set also faces front.
  c->addAnyStateTransition("Front").whenFalse("isDeath").whenFalse("isSide").whenFalse("isBack");
  kit::registerController("Controllers/Enemies/" + std::string(kind.name), c);
}

namespace {

// ---- Arion ---------------------------------------------------------------------------------

constexpr std::array<BossColor, 4> kArionColours{BossColor::BLUE, BossColor::YELLOW, BossColor::PURPLE,
                                                 BossColor::RED};
// Each part has its own art and clip folder, but all three hold clips of the same names.
constexpr std::array<BodyType, 3> kArionParts{BodyType::Head, BodyType::Tail, BodyType::EndTail};
// Flat stand-ins of the four colours, a shade darker for the segments.
constexpr std::array<std::uint32_t, 4> kArionFlat{0x3C6EE0FFu, 0xE8C830FFu, 0x9040C8FFu, 0xD83030FFu};

// Three quarters of each colour channel, alpha kept.
std::uint32_t darker(std::uint32_t rgba) {
  // Starts from the alpha byte, which the loop leaves alone. 0x3C6EE0FF becomes 0x2D52A8FF: 60
  // gives 45, 110 gives 82 (rounded down) and 224 gives 168.
  std::uint32_t out = rgba & 0xFFu;
  // Each channel is masked out before it is multiplied. The largest result is 255 * 3 / 4 = 191,
  // so nothing spills into the neighbouring channel.
  for (int shift : {8, 16, 24}) out |= (((rgba >> shift) & 0xFFu) * 3u / 4u) << shift;
  return out;
}

// The result serves as clip name, state name and transition target alike, so all of them have to
// be built here to match.
std::string arionClipName(BossColor colour, const char* pose) {
  return std::string(bossColorName(colour)) + " " + pose;
}

// Registers 3 parts x 4 colours x 2 poses = 24 walking clips and 3 deaths, then the shared
// controller. The controller has to come last, since its states load the head's clips by path.
void registerArionClips() {
  for (BodyType part : kArionParts) {
    const std::string bodyName(bodyTypeName(part));
    const std::string art = "Sprites/Bosses/Arion/" + bodyName;
    for (std::size_t c = 0; c < kArionColours.size(); ++c) {
      const BossColor colour = kArionColours[c];
      // kArionColours and kArionFlat are read with the same index, so a colour added or moved in
      // one needs the same change in the other.
      std::uint32_t flat = kArionFlat[c];
      if (part != BodyType::Head) flat = darker(flat);
      for (const char* pose : {"Side", "FrontBack"}) {
        const std::string name = arionClipName(colour, pose);
        // The part appears in the path but not in the clip's name. That equality of names across
        // parts is what lets a segment replace the head's clips by name.
        kit::registerClip("Bosses/Arion/" + bodyName + "/" + name, name,
                          kit::frames(art + "/" + std::string(bossColorName(colour)) + "/" + pose,
                                      creatureStandIn(flat), 2),
                          6.0f, true);
      }
    }
    auto death = kit::frames(art + "/Death", creatureStandIn(kArionFlat[0]), 4);
    fadeStandInDeath(death);
    kit::registerClip("Bosses/Arion/" + bodyName + "/Death", "Death", std::move(death), 8.0f, false);
  }

  // One controller for every part: each part swaps in its own clips by name when it starts.
  auto c = std::make_shared<AnimatorController>("Arion");
  // The parameter is spelled "isFront-Back" with a hyphen, while the pose in clip and state names
  // is "FrontBack".
  for (const char* p : {"isFront-Back", "isSide", "isDeath"}) c->addBool(p);
  // Holds a BossColor as its integer value; the transitions below compare it with the same cast.
  c->addInt("color", 0);
  for (BossColor colour : kArionColours)
    for (const char* pose : {"Side", "FrontBack"}) {
      const std::string name = arionClipName(colour, pose);
      // The head's clips fill the states as placeholders for the other parts, so the head needs no
      // swap to look right.
      c->addState(name, AnimationClip::load("Bosses/Arion/Head/" + name));
    }
  c->addState("Death", AnimationClip::load("Bosses/Arion/Head/Death")).addHook(AnimationEnd::shared());
  c->setDefaultState(arionClipName(BossColor::BLUE, "Side"));
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  // Gives each colour two transitions that differ only in the pose flag. For a living part exactly
  // one of the eight matches a valid colour, so changing "color" alone moves it to the same pose
  // in the new colour.
  for (BossColor colour : kArionColours) {
    const int value = static_cast<int>(colour);
    c->addAnyStateTransition(arionClipName(colour, "FrontBack"))
        .whenFalse("isDeath")
        .whenTrue("isFront-Back")
        .whenEquals("color", value);
    c->addAnyStateTransition(arionClipName(colour, "Side"))
        .whenFalse("isDeath")
        .whenFalse("isFront-Back")
        .whenEquals("color", value);
  }
  kit::registerController("Controllers/Arion", c);
}

// ---- building helpers ------------------------------------------------------------------------

void alsoRegisterAt(const std::string& path, GameObject& templ) {
  // Passes on shared ownership of the same object, not a copy, so components added later show up
  // under both paths. The object must already be owned by a shared_ptr, or shared_from_this()
  // throws.
  engine::Resources::registerTemplate(path, templ.shared_from_this());
}

// Creatures move themselves (kinematic) and meet heroes and blasts through their trigger.
kit::ActorDef creature(const std::string& path, const std::string& name, std::string_view layer,
                       const std::string& controllerPath) {
  // Fills in what all creatures share; callers may still change the definition before they create
  // the actor, as the fireball does with its box.
  kit::ActorDef def;
  def.path = path;
  def.name = name;
  // The layer's name doubles as the tag, so collision rules and tag checks see the same kind of
  // creature.
  def.tag = std::string(layer);
  def.layer = layerIndex(layer);
  def.body = engine::BodyType::Kinematic;
  def.box = {kCreatureBody, kCreatureBody};
  def.controller = controllerPath;
  return def;
}

// Builds one part with the values common to head and segments. Only the body type and the points
// differ, and the links from head to segments are left to makeArionTemplates().
GameObject& makeArionPart(const std::string& name, BodyType part) {
  GameObject& root = kit::createActor(
      creature(std::string(kEnemiesPrefabsFolder) + "/" + name, name, "Boss", "Controllers/Arion"));
  auto& arion = root.addComponent<Arion>();
  arion.bodyType = part;
  // "Block" is in the mask, so breakable blocks count as obstacles for Arion, unlike for kinds
  // with passesBlocks.
  arion.whatToCollide = kit::maskOf({"Wall", "Block", "Bomb"});
  arion.speed = 2.0f;
  arion.life = 2;
  arion.tailLength = 2;
  // Only the head carries a score, so the segments do not multiply the boss's worth.
  arion.points = part == BodyType::Head ? 10000 : 0;
  return root;
}

}  // namespace

const std::array<EnemyKindValues, 12>& enemyRoster() { return kRoster; }

// Fireballs sit on the "Enemy" layer as well, so these rules also keep them from bursting on
// creatures or on each other.
void setupEnemyCollisions() {
  const int enemy = layerIndex("Enemy");
  const int boss = layerIndex("Boss");
  engine::CollisionMatrix::setCollision(enemy, enemy, engine::CollisionMode::Ignore);
  engine::CollisionMatrix::setCollision(enemy, boss, engine::CollisionMode::Ignore);
  engine::CollisionMatrix::setCollision(boss, boss, engine::CollisionMode::Ignore);
}

// Covers the fireball too, besides the roster and Arion. It has to run before the templates are
// made, since they name the controllers registered here.
void registerEnemyClips() {
  for (const EnemyKindValues& kind : kRoster) registerEnemyKindClips(kind);
  registerArionClips();

  // The pictures lie in the folder of the boss that throws the ball, while clips and controller
  // are registered under "Fire Ball".
  const std::string fire = "Sprites/Bosses/EvilDetonaut/FireBall";
  kit::registerClip("Enemies/Fire Ball/Fly", "Fly",
                    kit::frames(fire + "/Fly", creatureStandIn(0xFF8020FFu), 2), 10.0f, true);
  kit::registerClip("Enemies/Fire Ball/Burst", "Burst",
                    kit::frames(fire + "/Burst", creatureStandIn(0xFFD040FFu), 4), 12.0f, false);
  auto c = std::make_shared<AnimatorController>("Fire Ball");
  c->addBool("isDestroy");
  c->addState("Fly", AnimationClip::load("Enemies/Fire Ball/Fly"));
  c->addState("Burst", AnimationClip::load("Enemies/Fire Ball/Burst")).addHook(AnimationEnd::shared());
  // The only transition, and it is one-way: once FireBall sets "isDestroy" the burst plays out and
  // its end hook removes the object.
  c->addTransition("Fly", "Burst").whenTrue("isDestroy");
  kit::registerController("Controllers/Fire Ball", c);
}

// Turns one row of values into a registered template. The kind's controller and the "Points"
// pop-up should be registered first. Both rosters come through here, so a change affects every
// ordinary kind.
engine::GameObject& makeEnemyTemplate(const EnemyKindValues& kind) {
  const std::string name(kind.name);
  GameObject& root = kit::createActor(
      creature(std::string(kEnemyFolder) + "/" + name, name, "Enemy", "Controllers/Enemies/" + name));
  // Can come before the component is added, because both paths share the one object.
  alsoRegisterAt(std::string(kEnemiesPrefabsFolder) + "/" + name, root);
  auto& enemy = root.addComponent<Enemy>();
  enemy.speed = kind.speed;
  enemy.points = kind.points;
  // The weights are matched by position: side, back, straight on, towards the hero. Slime's {20,
  // 10, 70, 0} means 20% side, 10% back, 70% on and never deliberately to the hero. Rows sum to
  // 100, or to 0 for the kinds that turn only when blocked.
  enemy.turningProbability = kind.weights[0];
  enemy.turnBackProbability = kind.weights[1];
  enemy.probabilityOfNotTurning = kind.weights[2];
  enemy.turnToPlayerProbability = kind.weights[3];
  enemy.isFollowThePlayer = kind.isFollowThePlayer;
  enemy.changeDirectionWhenCollideForward = kind.changeDirectionWhenCollideForward;
  enemy.percentToTeleport = kind.percentToTeleport;
  enemy.HasDifferentAnimToEachDirection = kind.HasDifferentAnimToEachDirection;
  // Leaving "Block" out is what makes a ghost: Phantom, the one such kind in this roster, is still
  // stopped by walls and bombs.
  enemy.whatToCollide =
      kind.passesBlocks ? kit::maskOf({"Wall", "Bomb"}) : kit::maskOf({"Wall", "Block", "Bomb"});
  // Looked up once, when the template is made, so a pop-up registered later would not reach this
  // template.
  enemy.g_points = engine::Resources::load("Points");
  return root;
}

// The segments are made first because the head's component points at them.
engine::GameObject& makeArionTemplates() {
  GameObject& tail = makeArionPart("Arion - Tail", BodyType::Tail);
  GameObject& endTail = makeArionPart("Arion - EndTail", BodyType::EndTail);
  GameObject& head = makeArionPart(Arion::kHeadName, BodyType::Head);
  // The head gets its second path, "Boss/Arion", here; the segments keep only the one under
  // "Enemies Prefabs".
  alsoRegisterAt(std::string(kArionHeadTemplate), head);
  // Not null, since makeArionPart() has just added the component.
  auto* arion = head.getComponent<Arion>();
  arion->tail = tail;
  arion->endTail = endTail;
  return head;
}

// Sets only the speed. Direction and walls differ with each throw, so
// EvilDetonaut::ThrowFireBalls() fills them in on each ball.
engine::GameObject& makeFireBallTemplate() {
  // Tagged like an enemy, a fireball hurts the heroes it flies through. On the enemy layer it
  // never meets the boss that throws it.
  kit::ActorDef def = creature(std::string(kFireBallTemplate), "Fire Ball", "Enemy", "Controllers/Fire Ball");
  // Replaces the 0.8 box that creature() set, so a ball passes a little further from things beside
  // its path.
  def.box = {0.6f, 0.6f};
  def.sorting = engine::SortingLayer::Effects;
  GameObject& root = kit::createActor(def);
  root.addComponent<FireBall>().speed = 5.0f;
  return root;
}

// Builds its definition by hand, because creature() would give it a creature's tag, layer and box.
engine::GameObject& makeSignTemplate() {
  // On the default layer the sign neither stops blasts nor blocks creatures: only its trigger
  // notices the blast that reaches it. It draws nothing but its text.
  kit::ActorDef def;
  def.path = std::string(kSignTemplate);
  def.name = "Sign";
  def.body = engine::BodyType::Kinematic;
  GameObject& root = kit::createActor(def);
  root.addComponent<DestroyComponentOnCollision>();
  GameObject& canvas =
      kit::addWorldCanvas(root, "Canvas", {300.0f, 100.0f}, engine::SortingLayer::Foreground);
  // Wrapping keeps a long text within the 300 wide canvas by breaking it into lines.
  kit::addLabel(canvas, "Text", 36.0f).wordWrap = true;
  return root;
}

// Collision rules and clips go first, then the templates that rely on them. The later stages'
// kinds are not included; registerLaterEnemyTemplates() adds them afterwards.
void registerEnemyTemplates() {
  setupEnemyCollisions();
  registerEnemyClips();
  for (const EnemyKindValues& kind : kRoster) makeEnemyTemplate(kind);
  makeArionTemplates();
  makeFireBallTemplate();
  makeSignTemplate();
  registerBossTemplates();
}

}  // namespace game
