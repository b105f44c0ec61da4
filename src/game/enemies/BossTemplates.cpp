// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/BossTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/TemplateKit.h"
#include "game/enemies/Baburuzu.h"
#include "game/enemies/BlackDetonaut.h"
#include "game/enemies/BossColor.h"
#include "game/enemies/BossForceField.h"
#include "game/enemies/BossTeleport.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/enemies/EvilDetonaut.h"
#include "game/enemies/Spidfire.h"
#include "game/enemies/WrapMan.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"
#include "game/player/Bomb.h"

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;

// As the other creatures: a little smaller than a cell, so a boss in the next cell never
// touches a hero or a blast by skin.
constexpr float kBossBody = 0.8f;
// The field's picture is 24 pixels across.
constexpr int kFieldPixels = 24;

constexpr std::array<BossColor, 4> kColours{BossColor::BLUE, BossColor::YELLOW, BossColor::PURPLE,
                                            BossColor::RED};

std::uint32_t bossBlockers() { return kit::maskOf({"Wall", "Block", "Bomb"}); }

// Stand-ins a little inside the cell, as the ordinary creatures have them.
kit::Frames frames(const std::string& prefix, std::uint32_t rgba, int count) {
  return kit::frames(prefix, kit::flatSquare(rgba, 16, 16, 2), count);
}

// A death clip; the flat stand-in ends on nothing so the creature visibly goes.
kit::Frames deathFrames(const std::string& prefix, std::uint32_t rgba) {
  auto out = frames(prefix, rgba, 4);
  if (out.size() == 4 && kit::isStandIn(out[0])) out.back() = nullptr;
  return out;
}

using kit::controller;
using kit::registerClip;
using kit::registerController;

std::string colourName(BossColor c) { return std::string(bossColorName(c)); }

// A boss template at "Boss/<name>", also at "Enemies Prefabs/<name>" where a client looks
// an announced one up: a kinematic trigger box of `box` cells, its picture, its animator and
// an audio source for its cues.
GameObject& bossActor(std::string_view name, const std::string& tag, const std::string& controllerPath,
                      float box = kBossBody) {
  kit::ActorDef def;
  def.path = bossTemplatePath(name);
  def.name = std::string(name);
  def.tag = tag;
  def.layer = layerIndex("Boss");
  def.body = engine::BodyType::Kinematic;
  def.box = {box, box};
  def.controller = controllerPath;
  GameObject& root = kit::createActor(def);
  engine::Resources::registerTemplate(std::string(kEnemiesPrefabsFolder) + "/" + std::string(name),
                                      root.shared_from_this());
  root.addComponent<engine::AudioSource>();
  return root;
}

engine::SpriteRenderer& spriteOf(GameObject& root) { return *root.getComponent<engine::SpriteRenderer>(); }

// Draws a picture `pixelHeight` pixels tall at `scale`, standing on its cell's bottom edge.
void standOnCell(engine::SpriteRenderer& sprite, int pixelHeight, float scale) {
  sprite.drawScale = {scale, scale};
  const float height = static_cast<float>(pixelHeight) / 16.0f * scale;
  sprite.offset = {0.0f, std::max(0.0f, height / 2.0f - 0.5f)};
}

// The kind's component on `root`: its part of the boss and what blocks its way.
template <class Kind>
Kind& addBossKind(GameObject& root, BodyType type) {
  auto& boss = root.addComponent<Kind>();
  boss.bodyType = type;
  boss.whatToCollide = bossBlockers();
  return boss;
}

// Turn weights of the wandering bosses: every behaviour that can succeed has weight, so
// a draw always finds a free heading when there is one.
void wanderWeights(BaseEnemy& e, float side, float back, float straight) {
  e.turningProbability = side;
  e.turnBackProbability = back;
  e.probabilityOfNotTurning = straight;
  e.turnToPlayerProbability = 0.0f;
}

// ---- the colour bosses: one walking clip per colour ------------------------------------------

// Clips "<clips><COLOUR> Walk" from "<art><COLOUR>/Walk", and "<clips>Death".
void registerColourWalks(const std::string& art, const std::string& clips,
                         const std::array<std::uint32_t, 4>& flat) {
  for (std::size_t i = 0; i < kColours.size(); ++i) {
    const std::string name = colourName(kColours[i]) + " Walk";
    registerClip(clips + name, name, frames(art + colourName(kColours[i]) + "/Walk", flat[i], 4), 6.0f, true);
  }
  registerClip(clips + "Death", "Death", deathFrames(art + "Death", flat[0]), 8.0f, false);
}

// States "<COLOUR> Walk" chosen by "color", and "Death", whose end removes the boss.
std::shared_ptr<AnimatorController> colourController(const std::string& name, const std::string& clips) {
  auto c = std::make_shared<AnimatorController>(name);
  c->addBool("isDeath");
  c->addInt("color", 0);
  for (BossColor colour : kColours) {
    const std::string state = colourName(colour) + " Walk";
    c->addState(state, AnimationClip::load(clips + state));
  }
  c->addState("Death", AnimationClip::load(clips + "Death")).addHook(AnimationEnd::shared());
  c->setDefaultState("BLUE Walk");
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  for (BossColor colour : kColours)
    c->addAnyStateTransition(colourName(colour) + " Walk")
        .whenFalse("isDeath")
        .whenEquals("color", static_cast<int>(colour));
  return c;
}

// A looping shield clip and its controller.
void registerForceField(const std::string& art, const std::string& clip, const std::string& controllerPath,
                        std::uint32_t flat) {
  registerClip(clip, "Force Field", frames(art, flat, 4), 8.0f, true);
  auto c = std::make_shared<AnimatorController>("Force Field");
  c->addState("Shine", AnimationClip::load(clip));
  registerController(controllerPath, c);
}

// The child "Force Field", drawn over the boss, off until the boss raises it.
// The child "Force Field", drawn over the boss and as tall as its picture (`bodyPixels`
// high at `scale`), off until the boss raises it.
GameObject& addForceField(GameObject& root, const std::string& controllerPath, int bodyPixels, float scale) {
  GameObject& child = kit::addChild(root, std::string(kForceFieldChild));
  auto& sprite = child.addComponent<engine::SpriteRenderer>();
  sprite.sortingLayer = engine::SortingLayer::Objects;
  sprite.sortingOrder = 10;
  const float fieldScale = static_cast<float>(bodyPixels) * scale / static_cast<float>(kFieldPixels);
  sprite.drawScale = {fieldScale, fieldScale};
  sprite.offset = spriteOf(root).offset;
  child.addComponent<engine::Animator>(controller(controllerPath));
  child.setActive(false);
  return child;
}

// ---- the bosses with a minor variant: Spidfire, WrapMan, BlackDetonaut -----------------------

// The look of one such boss: its controller, its 24-pixel picture's scale for the boss and
// for the minor variant, its box, and the controller of its force field (none if empty).
struct SizedBossLook {
  std::string controller;
  float scale;
  float minorScale;
  float box = kBossBody;
  std::string forceField;
};

// The template of the boss (BodyType Head) or of its minor variant (BodyType Other), which is
// tagged like an ordinary enemy, with what the kind's values share in both sizes.
template <class Kind>
Kind& addSizedBoss(std::string_view name, BodyType type, const SizedBossLook& look) {
  const bool minor = type == BodyType::Other;
  GameObject& root = bossActor(name, minor ? "Enemy" : "Boss", look.controller, look.box);
  const float scale = minor ? look.minorScale : look.scale;
  standOnCell(spriteOf(root), 24, scale);
  if (!look.forceField.empty()) addForceField(root, look.forceField, 24, scale);
  auto& boss = addBossKind<Kind>(root, type);
  boss.g_points = engine::Resources::load("Points");
  wanderWeights(boss, 35.0f, 10.0f, 55.0f);
  return boss;
}

// ---- Baburuzu --------------------------------------------------------------------------

constexpr std::array<std::uint32_t, 4> kBaburuzuFlat{0x4A8CF0FFu, 0xF0D040FFu, 0xA050E0FFu, 0xE04848FFu};

void registerBaburuzuClips() {
  const std::string art = "Sprites/Bosses/Baburuzu/";
  const std::string clips = "Bosses/Baburuzu/";
  registerColourWalks(art, clips, kBaburuzuFlat);
  registerController("Controllers/Baburuzu", colourController("Baburuzu", clips));
  registerClip(clips + "Bubble/Hatch", "Hatch", frames(art + "Bubble/Hatch", 0x9AE6FF80u, 4), 6.0f, false);
  registerClip(clips + "Bubble/Walk", "Walk", frames(art + "Bubble/Walk", 0x9AE6FFFFu, 2), 4.0f, true);
  registerClip(clips + "Bubble/Death", "Death", deathFrames(art + "Bubble/Death", 0xFFFFFFFFu), 10.0f, false);

  auto bubble = std::make_shared<AnimatorController>("Baburuzu Bubble");
  bubble->addBool("isCreate", true);
  bubble->addBool("isDeath");
  // Hatching ends through the end-of-animation hook, which clears "isCreate".
  bubble->addState("Hatch", AnimationClip::load(clips + "Bubble/Hatch")).addHook(AnimationEnd::shared());
  bubble->addState("Walk", AnimationClip::load(clips + "Bubble/Walk"));
  bubble->addState("Death", AnimationClip::load(clips + "Bubble/Death")).addHook(AnimationEnd::shared());
  bubble->setDefaultState("Hatch");
  bubble->addAnyStateTransition("Death").whenTrue("isDeath");
  bubble->addTransition("Hatch", "Walk").whenFalse("isCreate").whenFalse("isDeath");
  registerController("Controllers/Baburuzu Bubble", bubble);
}

// ---- Spidfire --------------------------------------------------------------------------------

constexpr std::array<std::uint32_t, 4> kSpidfireFlat{0x3050C0FFu, 0xE0A020FFu, 0x8030C0FFu, 0xC02020FFu};

void registerSpidfireClips() {
  registerColourWalks("Sprites/Bosses/Spidfire/", "Bosses/Spidfire/", kSpidfireFlat);
  registerController("Controllers/Spidfire", colourController("Spidfire", "Bosses/Spidfire/"));
  registerForceField("Sprites/Bosses/Spidfire/ForceField", "Bosses/Spidfire/Force Field",
                     "Controllers/Spidfire Force Field", 0xFFB23A60u);
}

GameObject& makeSpidfire(std::string_view name, BodyType type) {
  const bool minor = type == BodyType::Other;
  auto& boss = addSizedBoss<Spidfire>(
      name, type, {"Controllers/Spidfire", 1.0f, 0.75f, 0.9f, "Controllers/Spidfire Force Field"});
  boss.speed = minor ? 2.0f : 1.5f;
  boss.life = minor ? 2 : 3;
  boss.forceFieldTime = 2.0f;
  boss.points = minor ? 6000 : 20000;
  boss.fire = engine::Resources::load(std::string(kBossFireTemplate));
  return boss.gameObject();
}

// ---- WrapMan -----------------------------------------------------------------------------------

constexpr std::array<std::uint32_t, 4> kWrapManFlat{0xE8DCC0FFu, 0xF0E090FFu, 0xD8B8F0FFu, 0xF0B0A0FFu};

// Walking states per heading and colour: "<COLOUR> Front", "<COLOUR> Back", "<COLOUR> Side"
// (Side faces left; the boss mirrors it), the vanishing "Teleport" and "Death".
struct Pose {
  const char* state;
  const char* artDir;
};
constexpr std::array<Pose, 3> kPoses{{{"Front", "Down"}, {"Back", "Up"}, {"Side", "Left"}}};

// Any state -> Death; any -> Teleport while vanishing; then the pose of the heading in the
// colour of the moment.
std::shared_ptr<AnimatorController> walkerController(const std::string& name, const std::string& clips,
                                                     bool coloured, bool withSpirit = false) {
  auto c = std::make_shared<AnimatorController>(name);
  for (const char* p : {"isFront", "isBack", "isSide", "isDeath"}) c->addBool(p);
  if (!withSpirit) c->addBool("isTeleporting");
  if (withSpirit) c->addBool("isFireSpirit");
  if (coloured) c->addInt("color", 0);
  const std::vector<BossColor> colours = coloured ? std::vector<BossColor>(kColours.begin(), kColours.end())
                                                  : std::vector<BossColor>{BossColor::BLUE};
  auto stateName = [&](BossColor colour, const char* pose) {
    return coloured ? colourName(colour) + " " + pose : std::string(pose);
  };
  for (BossColor colour : colours)
    for (const Pose& pose : kPoses)
      c->addState(stateName(colour, pose.state), AnimationClip::load(clips + stateName(colour, pose.state)));
  if (withSpirit) {
    c->addState("Rise", AnimationClip::load(clips + "Rise"));
    c->addState("Spirit", AnimationClip::load(clips + "Spirit"));
  } else {
    c->addState("Teleport", AnimationClip::load(clips + "Teleport")).addHook(BossTeleportEnd::shared());
  }
  c->addState("Death", AnimationClip::load(clips + "Death")).addHook(AnimationEnd::shared());
  c->setDefaultState(stateName(BossColor::BLUE, "Front"));
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  const char* special = withSpirit ? "isFireSpirit" : "isTeleporting";
  if (withSpirit) {
    // Flames climb the body once, then the spirit burns on.
    for (BossColor colour : colours)
      for (const Pose& pose : kPoses)
        c->addTransition(stateName(colour, pose.state), "Rise").whenFalse("isDeath").whenTrue(special);
    c->addTransition("Rise", "Spirit").withExitTime(1.0f).whenTrue(special);
  } else {
    c->addAnyStateTransition("Teleport").whenFalse("isDeath").whenTrue(special);
  }
  for (BossColor colour : colours) {
    auto when = [&](const char* pose) -> engine::AnimatorTransition& {
      auto& t = c->addAnyStateTransition(stateName(colour, pose)).whenFalse("isDeath").whenFalse(special);
      if (coloured) t.whenEquals("color", static_cast<int>(colour));
      return t;
    };
    when("Side").whenTrue("isSide");
    when("Back").whenFalse("isSide").whenTrue("isBack");
    when("Front").whenFalse("isSide").whenFalse("isBack");
  }
  return c;
}

void registerWrapManClips() {
  const std::string art = "Sprites/Bosses/WrapMan/";
  const std::string clips = "Bosses/WrapMan/";
  for (std::size_t i = 0; i < kColours.size(); ++i)
    for (const Pose& pose : kPoses) {
      const std::string name = colourName(kColours[i]) + " " + pose.state;
      registerClip(clips + name, name,
                   frames(art + colourName(kColours[i]) + "/Walk/" + pose.artDir, kWrapManFlat[i], 3), 6.0f,
                   true);
    }
  registerClip(clips + "Teleport", "Teleport", frames(art + "Teleport", 0xFFFFFF80u, 6), 10.0f, false);
  registerClip(clips + "Death", "Death", deathFrames(art + "Death", kWrapManFlat[0]), 8.0f, false);
  registerController("Controllers/WrapMan", walkerController("WrapMan", clips, true));
}

GameObject& makeWrapMan(std::string_view name, BodyType type) {
  const bool minor = type == BodyType::Other;
  auto& boss = addSizedBoss<WrapMan>(name, type, {"Controllers/WrapMan", 1.5f, 1.0f, kBossBody, ""});
  boss.speed = minor ? 2.5f : 2.0f;
  boss.life = minor ? 2 : 4;
  boss.percentToTeleport = minor ? 6.0f : 8.0f;
  boss.waitTimeAfterTeleport = minor ? 2.0f : 3.0f;
  boss.points = minor ? 8000 : 25000;
  return boss.gameObject();
}

// ---- BlackDetonaut ------------------------------------------------------------------------------

constexpr std::uint32_t kBlackFlat = 0x3A3A4EFFu;
constexpr std::array<Pose, 3> kHeroPoses{{{"Front", "Down"}, {"Back", "Up"}, {"Side", "Right"}}};

void registerBlackDetonautClips() {
  const std::string art = "Sprites/Bosses/BlackDetonaut/";
  const std::string clips = "Bosses/BlackDetonaut/";
  for (const Pose& pose : kHeroPoses)
    registerClip(clips + pose.state, pose.state, frames(art + "Walk/" + pose.artDir, kBlackFlat, 4), 8.0f,
                 true);
  registerClip(clips + "Teleport", "Teleport", frames(art + "Teleport", 0x8040C080u, 6), 10.0f, false);
  registerClip(clips + "Death", "Death", deathFrames(art + "Death", kBlackFlat), 10.0f, false);
  registerController("Controllers/BlackDetonaut", walkerController("BlackDetonaut", clips, false));
  registerForceField(art + "ForceField", clips + "Force Field", "Controllers/BlackDetonaut Force Field",
                     0x9A5AE660u);
}

// Its bombs go off twice the field's half period after being laid, plus a little: the
// series laid as its field rises blows up while the next field is up, so the boss is not
// its own easiest victim.
constexpr float kBossBombFuse = 4.5f;

GameObject& makeBossBomb() {
  GameObject* heroBomb = engine::Resources::load("Bomb");
  if (!heroBomb) return engine::Resources::createTemplate(bossTemplatePath("Bomb"), "Bomb");
  GameObject& made =
      engine::Resources::registerTemplate(bossTemplatePath("Bomb"), heroBomb->cloneHierarchy());
  if (auto* b = made.getComponent<Bomb>()) b->timeToExplode = kBossBombFuse;
  return made;
}

GameObject& makeBlackDetonaut(std::string_view name, BodyType type, GameObject& bombTemplate) {
  const bool minor = type == BodyType::Other;
  auto& boss = addSizedBoss<BlackDetonaut>(
      name, type,
      {"Controllers/BlackDetonaut", 1.5f, 1.0f, kBossBody, "Controllers/BlackDetonaut Force Field"});
  boss.speed = minor ? 2.5f : 2.0f;
  boss.life = minor ? 2 : 3;
  boss.percentToTeleport = 4.0f;
  boss.forceFieldTime = 2.0f;
  boss.bomb = bombTemplate;
  boss.bombRange = 2;
  boss.fire = engine::Resources::load(std::string(kDarkFireTemplate));
  boss.points = minor ? 10000 : 40000;
  return boss.gameObject();
}

// ---- EvilDetonaut -------------------------------------------------------------------------------

constexpr std::array<std::uint32_t, kTypeOfDetonautCount> kEvilFlat{0x3C6EE0FFu, 0xD83030FFu, 0x40B050FFu,
                                                                    0xE8C830FFu, 0xE8E8F0FFu, 0x3A3A4EFFu};
constexpr std::array<std::string_view, kTypeOfDetonautCount> kEvilColours{"Blue",   "Red",   "Green",
                                                                          "Yellow", "White", "Black"};

std::string evilClips(TypeOfDetonaut type) {
  return "Enemy/Evil Detonaut/" + std::string(typeOfDetonautName(type)) + "/";
}

void registerEvilDetonautClips() {
  for (int t = 0; t < kTypeOfDetonautCount; ++t) {
    const auto type = static_cast<TypeOfDetonaut>(t);
    const std::string art = "Sprites/Bosses/EvilDetonaut/" + std::string(typeOfDetonautName(type)) + "/";
    const std::string clips = evilClips(type);
    const std::uint32_t flat = kEvilFlat[static_cast<std::size_t>(t)];
    for (const Pose& pose : kHeroPoses)
      registerClip(clips + pose.state, pose.state, frames(art + "Walk/" + pose.artDir, flat, 4), 8.0f, true);
    registerClip(clips + "Rise", "Rise", frames(art + "Rise", 0xFFB040FFu, 4), 10.0f, false);
    registerClip(clips + "Spirit", "Spirit", frames(art + "Spirit", 0xFF8020FFu, 4), 10.0f, true);
    registerClip(clips + "Death", "Death", deathFrames(art + "Death", flat), 10.0f, false);
  }
  registerController("Controllers/Evil Detonaut",
                     walkerController("Evil Detonaut", evilClips(TypeOfDetonaut::BlueDetonaut), false, true));
}

GameObject& makeEvilDetonaut(TypeOfDetonaut type) {
  const std::string name = evilDetonautName(type);
  GameObject& root = bossActor(name, "Boss", "Controllers/Evil Detonaut");
  standOnCell(spriteOf(root), 24, 1.25f);
  auto& boss = addBossKind<EvilDetonaut>(root, BodyType::Head);
  boss.typeOfDetonaut = type;
  boss.speed = 2.5f;
  boss.fireSpiritTime = 4.0f;
  boss.fireBall = engine::Resources::load(std::string(kFireBallTemplate));
  boss.points = 12000;
  boss.g_points = engine::Resources::load("Points");
  wanderWeights(boss, 40.0f, 10.0f, 50.0f);
  return root;
}

}  // namespace

std::string evilDetonautName(TypeOfDetonaut type) {
  return "Evil Detonaut - " + std::string(kEvilColours[static_cast<std::size_t>(type)]);
}

std::string bossTemplatePath(std::string_view name) {
  return std::string(kBossFolder) + "/" + std::string(name);
}

void registerBossClips() {
  registerBaburuzuClips();
  registerSpidfireClips();
  registerWrapManClips();
  registerBlackDetonautClips();
  registerEvilDetonautClips();
  // A fire cell flares up, burns and dies down; the end of the clip removes it.
  for (bool dark : {false, true}) {
    const std::string clip = dark ? "Bosses/Fire Cross/Dark" : "Bosses/Fire Cross/Burn";
    registerClip(clip, "Burn",
                 frames(dark ? "Sprites/Bosses/FireCross/Dark" : "Sprites/Bosses/FireCross/Burn",
                        dark ? 0x9A5AE6FFu : 0xFF7020FFu, 12),
                 8.0f, false);
    auto fire = std::make_shared<AnimatorController>("Fire Cross");
    fire->addState("Burn", AnimationClip::load(clip)).addHook(AnimationEnd::shared());
    registerController(dark ? "Controllers/Dark Fire Cross" : "Controllers/Fire Cross", fire);
  }
}

engine::GameObject& makeBaburuzuTemplates() {
  GameObject& bubbleRoot = bossActor(kBubbleName, "Enemy", "Controllers/Baburuzu Bubble", 0.7f);
  auto& bubble = addBossKind<Baburuzu>(bubbleRoot, BodyType::Other);
  bubble.speed = 1.5f;
  bubble.life = 1;
  bubble.spawnEnemies = 0;
  bubble.points = 0;
  wanderWeights(bubble, 40.0f, 10.0f, 50.0f);

  GameObject& root = bossActor(kBaburuzuName, "Boss", "Controllers/Baburuzu", 0.9f);
  standOnCell(spriteOf(root), 24, 1.0f);
  auto& boss = addBossKind<Baburuzu>(root, BodyType::Head);
  boss.speed = 1.5f;
  boss.life = 2;
  boss.spawnEnemies = 3;
  boss.points = 15000;
  boss.bubble = bubbleRoot;
  boss.g_points = engine::Resources::load("Points");
  wanderWeights(boss, 35.0f, 10.0f, 55.0f);
  return root;
}

engine::GameObject& makeBossFireTemplate(bool dark) {
  // Named with "Fire": bombs it touches go off, and it leaves no score pop-up. Tagged like an
  // enemy it hurts the heroes it touches; on the enemy layer it never meets the bosses.
  kit::ActorDef def;
  def.path = std::string(dark ? kDarkFireTemplate : kBossFireTemplate);
  def.name = dark ? "Dark Fire Cross" : "Fire Cross";
  def.tag = "Enemy";
  def.layer = layerIndex("Enemy");
  def.body = engine::BodyType::Kinematic;
  def.box = {kBossBody, kBossBody};
  def.controller = dark ? "Controllers/Dark Fire Cross" : "Controllers/Fire Cross";
  def.sorting = engine::SortingLayer::Effects;
  return kit::createActor(def);
}

void registerBossTemplates() {
  registerBossClips();
  makeBossFireTemplate(false);
  makeBossFireTemplate(true);
  makeBaburuzuTemplates();
  makeSpidfireTemplates();
  makeWrapManTemplates();
  makeBlackDetonautTemplates();
  makeEvilDetonautTemplates();
}

void makeEvilDetonautTemplates() {
  for (int t = 0; t < kTypeOfDetonautCount; ++t) makeEvilDetonaut(static_cast<TypeOfDetonaut>(t));
}

engine::GameObject& makeBlackDetonautTemplates() {
  GameObject& bombTemplate = makeBossBomb();
  makeBlackDetonaut(kBlackDetonautMinorName, BodyType::Other, bombTemplate);
  return makeBlackDetonaut(kBlackDetonautName, BodyType::Head, bombTemplate);
}

engine::GameObject& makeWrapManTemplates() {
  makeWrapMan(kWrapManMinorName, BodyType::Other);
  return makeWrapMan(kWrapManName, BodyType::Head);
}

engine::GameObject& makeSpidfireTemplates() {
  makeSpidfire(kSpidfireMinorName, BodyType::Other);
  return makeSpidfire(kSpidfireName, BodyType::Head);
}

}  // namespace game
