// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/PlayerTemplates.h"

#include <array>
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
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"
#include "game/player/Bomb.h"
#include "game/player/Player.h"
#include "game/player/Points.h"
#include "game/player/WaterSplash.h"

namespace game {

namespace {

using namespace kit;

// ---- geometry ------------------------------------------------------------------------

// Heroes are a little smaller than a cell so that neighbours never touch them by skin;
// bombs and blast pieces fill their cell so that they touch whatever stands next to them.
constexpr float kHeroBody = 0.8f;
constexpr float kSensorThin = 0.05f;
// Each front sensor covers one side of the hero's front, leaving the middle free, so only a
// corner that catches the hero off-centre makes it slide.
constexpr float kSensorLong = 0.35f;
constexpr float kSensorSide = 0.225f;
// A middle piece runs the whole cell along its arm, so it touches the block or bomb in the
// next cell of the arm across the shared edge (that is how an arm cut short still breaks
// what cut it), but is narrower across it: whatever stands beside the arm, in the
// neighbouring row or column, is not reached.
constexpr Vec2 kPieceBox{1.0f, 0.6f};
// The end piece stands where the arm has reached its full range, so nothing past it may be
// touched: it stops short of both cell edges by more than the physics' contact margin
// (about 0.02), yet still covers whoever walks through its own cell.
constexpr Vec2 kEndPieceBox{0.9f, 0.6f};

int layerOf(std::string_view name) { return layerIndex(name); }

// ---- hero clips --------------------------------------------------------------------------

struct HeroClip {
  const char* name;    // clip name, as the skin swap looks it up
  const char* sprite;  // under "Sprites/Players/<Folder>/"
  float rate;
  bool loop;
  int frames;  // of the drawn clip
};

constexpr std::array<HeroClip, 8> kHeroClips{{
    {"Idle Front", "Idle/Down", 1.0f, true, 1},
    {"Idle Back", "Idle/Up", 1.0f, true, 1},
    {"Idle Side", "Idle/Right", 1.0f, true, 1},
    {"Run Front", "Walk/Down", 8.0f, true, 4},
    {"Run Back", "Walk/Up", 8.0f, true, 4},
    {"Run Side", "Walk/Right", 8.0f, true, 4},
    {"Death", "Death", 8.0f, false, 7},
    {"Portal", "Portal", 8.0f, false, 8},
}};

constexpr std::array<const char*, 5> kHeroFolders{"DEFAULT1", "DEFAULT2", "YELLOW_DETONAUT", "BATMAN",
                                                  "SUPERMAN"};

// Fallback colours per folder, so two flat heroes can still be told apart.
constexpr std::array<std::uint32_t, 5> kHeroFlat{0xF0F0F0FFu, 0x4070E0FFu, 0xF0D030FFu, 0x303040FFu,
                                                 0xD03030FFu};

std::string heroClipPath(const std::string& folder, const char* clipName) {
  return "Players/" + folder + "/" + clipName;
}

std::shared_ptr<AnimatorController> buildHeroController() {
  auto c = std::make_shared<AnimatorController>("Player");
  for (const char* p : {"isRunning", "isFront", "isBack", "isSide", "isDeath", "isPassThePortal"})
    c->addBool(p);
  for (const auto& hc : kHeroClips) {
    auto& state = c->addState(hc.name, AnimationClip::load(heroClipPath("DEFAULT1", hc.name)));
    // The dying and the leaving hero are removed once their animation has played.
    if (std::string_view(hc.name) == "Death" || std::string_view(hc.name) == "Portal")
      state.addHook(AnimationEnd::shared());
  }
  c->setDefaultState("Idle Front");
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  c->addAnyStateTransition("Portal").whenTrue("isPassThePortal").whenFalse("isDeath");
  struct Pose {
    const char* state;
    bool running;
    const char* facing;
  };
  for (const Pose& pose : {Pose{"Run Front", true, "isFront"}, Pose{"Run Back", true, "isBack"},
                           Pose{"Run Side", true, "isSide"}, Pose{"Idle Front", false, "isFront"},
                           Pose{"Idle Back", false, "isBack"}, Pose{"Idle Side", false, "isSide"}}) {
    auto& t = c->addAnyStateTransition(pose.state)
                  .whenFalse("isDeath")
                  .whenFalse("isPassThePortal")
                  .whenTrue(pose.facing);
    if (pose.running)
      t.whenTrue("isRunning");
    else
      t.whenFalse("isRunning");
  }
  return c;
}

// ---- bomb and blast clips ------------------------------------------------------------------

std::shared_ptr<AnimatorController> buildBombController() {
  auto c = std::make_shared<AnimatorController>("Bomb");
  c->addBool("isExplode");
  c->addState("Fuse", AnimationClip::load("Bomb/Fuse"));
  c->addState("Remote", AnimationClip::load("Bomb/Remote"));
  c->addState("Explosion", AnimationClip::load("Bomb/Explosion")).addHook(AnimationEnd::shared());
  c->setDefaultState("Fuse");
  c->addTransition("Fuse", "Explosion").whenTrue("isExplode");
  c->addTransition("Remote", "Explosion").whenTrue("isExplode");
  return c;
}

// The splash at a wading hero's feet: small ripples while it stands, spray while it runs.
std::shared_ptr<AnimatorController> buildSplashController() {
  auto c = std::make_shared<AnimatorController>("Splash");
  c->addBool("isRunning");
  c->addState("Still", AnimationClip::load("Splash/Still"));
  c->addState("Splash", AnimationClip::load("Splash/Run"));
  c->addTransition("Still", "Splash").whenTrue("isRunning");
  c->addTransition("Splash", "Still").whenFalse("isRunning");
  return c;
}

std::shared_ptr<AnimatorController> buildPieceController(const std::string& name,
                                                         const std::string& clipPath) {
  auto c = std::make_shared<AnimatorController>(name);
  c->addState("Explosion", AnimationClip::load(clipPath));
  return c;
}

// ---- building helpers -----------------------------------------------------------------------

engine::BoxCollider& addSensor(GameObject& group, const std::string& name, Vec2 size, Vec2 offset) {
  GameObject& o = kit::addChild(group, name);
  auto& box = o.addComponent<engine::BoxCollider>(size, offset);
  // Sensors are measured by overlap queries only; they never take part in contacts.
  box.isTrigger = true;
  box.setEnabled(false);
  return box;
}

// Blast pieces stand still and hurt through their trigger.
GameObject& makeExplosionPiece(const std::string& path, const std::string& name, const std::string& ctrl,
                               Vec2 box = kPieceBox) {
  kit::ActorDef def;
  def.path = path;
  def.name = name;
  def.tag = "Explosion";
  def.layer = layerOf("Explosion");
  def.box = box;
  def.controller = ctrl;
  def.sorting = engine::SortingLayer::Effects;
  return kit::createActor(def);
}

// The engine knows only "Default"; every other name comes from the game's table.
void defineGameLayers() {
  for (int i = 0; i < kLayerCount; ++i) engine::Layers::define(i, std::string(layerName(i)));
}

}  // namespace

void setupPlayerCollisions() {
  defineGameLayers();
  using engine::CollisionMatrix;
  using engine::CollisionMode;
  const std::array<std::string_view, 4> heroes{"Player", "BombPass", "BlockPass", "BombAndBlockPass"};
  for (auto a : heroes) {
    const int h = layerOf(a);
    for (auto b : heroes) CollisionMatrix::setCollision(h, layerOf(b), CollisionMode::Ignore);
    CollisionMatrix::setCollision(h, layerOf("Wall"), CollisionMode::Collide);
    const bool passesBlocks = a == "BlockPass" || a == "BombAndBlockPass";
    const bool passesBombs = a == "BombPass" || a == "BombAndBlockPass";
    CollisionMatrix::setCollision(h, layerOf("Block"),
                                  passesBlocks ? CollisionMode::Ignore : CollisionMode::Collide);
    CollisionMatrix::setCollision(h, layerOf("Bomb"),
                                  passesBombs ? CollisionMode::Ignore : CollisionMode::Collide);
    for (auto other : {"Explosion", "Enemy", "Boss", "Boost", "Finish"})
      CollisionMatrix::setCollision(h, layerOf(other), CollisionMode::TriggerOnly);
    CollisionMatrix::setCollision(h, layerOf("EnemyAI"), CollisionMode::Ignore);
  }
  CollisionMatrix::setCollision(layerOf("Explosion"), layerOf("Wall"), CollisionMode::Ignore);
}

void registerHeroClips(const std::string& folder, std::uint32_t flat) {
  for (const auto& hc : kHeroClips) {
    auto pictures =
        kit::frames("Sprites/Players/" + folder + "/" + hc.sprite, kit::flatSquare(flat, 16, 24), hc.frames);
    kit::registerClip(heroClipPath(folder, hc.name), hc.name, std::move(pictures), hc.rate, hc.loop);
  }
}

void registerPlayerClips() {
  for (std::size_t f = 0; f < kHeroFolders.size(); ++f) registerHeroClips(kHeroFolders[f], kHeroFlat[f]);
  kit::registerClip("Bomb/Fuse", "Fuse", kit::frames("Sprites/Bomb/Fuse", 0x202028FFu, 4), 6.0f, true);
  kit::registerClip("Bomb/Remote", "Remote", kit::frames("Sprites/Bomb/Remote", 0x802020FFu, 4), 6.0f, true);
  kit::registerClip("Bomb/Explosion", "Explosion", kit::frames("Sprites/Blast/Middle", 0xFFB020FFu, 5), 10.0f,
                    false);
  kit::registerClip("Blast/Arm", "Explosion", kit::frames("Sprites/Blast/Arm/Horizontal", 0xFFC040FFu, 5),
                    10.0f, false);
  kit::registerClip("Blast/End", "Explosion", kit::frames("Sprites/Blast/End/Right", 0xFFD060FFu, 5), 10.0f,
                    false);

  auto splash = kit::frames("Sprites/Effects/Splash", 0x80C0F080u, 4);
  kit::registerClip("Splash/Still", "Still", {splash.front()}, 1.0f, true);
  kit::registerClip("Splash/Run", "Splash", splash, 10.0f, true);

  kit::registerController("Controllers/Player", buildHeroController());
  kit::registerController("Controllers/Splash", buildSplashController());
  kit::registerController("Controllers/Bomb", buildBombController());
  kit::registerController("Controllers/Blast Middle", buildPieceController("Blast Middle", "Blast/Arm"));
  kit::registerController("Controllers/Blast End", buildPieceController("Blast End", "Blast/End"));
}

engine::GameObject& makeExplosionMiddleTemplate() {
  return makeExplosionPiece(std::string(kExplosionMiddleTemplate), "Explosion Middle",
                            "Controllers/Blast Middle");
}

engine::GameObject& makeExplosionEndTemplate() {
  return makeExplosionPiece(std::string(kExplosionEndTemplate), "Explosion End", "Controllers/Blast End",
                            kEndPieceBox);
}

engine::GameObject& makeBombTemplate() {
  // The bomb's own outline is a trigger among the blasts: it is set off by them, and once
  // it has gone off it hurts like they do. Its solid part sits on the layer "Bomb".
  kit::ActorDef def;
  def.path = std::string(kBombTemplate);
  def.name = "Bomb";
  def.tag = "Bomb";
  def.layer = layerOf("Explosion");
  def.body = engine::BodyType::Kinematic;
  def.controller = "Controllers/Bomb";
  GameObject& root = kit::createActor(def);
  auto& bomb = root.addComponent<Bomb>();
  bomb.whatIsDestructible = kit::maskOf({"Block", "Bomb"});
  bomb.partOfExplosion = engine::Resources::load(std::string(kExplosionMiddleTemplate));
  bomb.endOfExplosion = engine::Resources::load(std::string(kExplosionEndTemplate));
  bomb.timeToExplode = 2.5f;

  GameObject& solid = kit::addChild(root, "Solid");
  solid.layer = layerOf("Bomb");
  solid.addComponent<engine::BoxCollider>(Vec2{1.0f, 1.0f}).setEnabled(false);
  return root;
}

engine::GameObject& makePlayerTemplate() {
  const Vec2 bodyCentre{0.0f, -Player::kFootOffset};
  // The one solid, dynamic actor: walls, blocks and bombs stop the hero by contact.
  kit::ActorDef def;
  def.path = std::string(kPlayerTemplate);
  def.name = "player";
  def.tag = "Player";
  def.layer = layerOf("Player");
  def.body = engine::BodyType::Dynamic;
  def.box = {kHeroBody, kHeroBody};
  def.boxOffset = bodyCentre;
  def.trigger = false;
  def.controller = "Controllers/Player";
  GameObject& root = kit::createActor(def);
  auto& player = root.addComponent<Player>();
  player.bomb = engine::Resources::load(std::string(kBombTemplate));
  player.onWhatCollisionPlantTheBomb = kit::maskOf({"Bomb", "Explosion", "Block", "Wall"});
  player.speed = 3.0f;

  kit::addChild(root, "bombRespawnPos", bodyCentre);

  GameObject& splash = kit::addChild(root, "water splash", bodyCentre + Vec2{0.0f, -0.3f});
  auto& splashSprite = splash.addComponent<engine::SpriteRenderer>();
  splashSprite.sortingLayer = engine::SortingLayer::Objects;
  splash.addComponent<engine::Animator>(kit::controller("Controllers/Splash"));
  splash.addComponent<WaterSplash>();
  splash.setActive(false);

  // The sensor groups move ahead of the hero (see Player's heading): at (x, 0) the left and
  // right sensors lie just below the body, at (x, body + 3 * thin) just above it; likewise
  // the upper and bottom sensors left or right of it. Each sits one sensor-thickness away
  // from the body.
  const float nearEdge = kHeroBody / 2.0f + 1.5f * kSensorThin;
  GameObject& vertical = kit::addChild(root, "Vertical Colliders");
  addSensor(vertical, "left", {kSensorLong, kSensorThin}, {-kSensorSide, bodyCentre.y - nearEdge});
  addSensor(vertical, "right", {kSensorLong, kSensorThin}, {kSensorSide, bodyCentre.y - nearEdge});
  GameObject& horizontal = kit::addChild(root, "Horizontal Colliders");
  addSensor(horizontal, "upper", {kSensorThin, kSensorLong}, {-nearEdge, bodyCentre.y + kSensorSide});
  addSensor(horizontal, "bottom", {kSensorThin, kSensorLong}, {-nearEdge, bodyCentre.y - kSensorSide});
  return root;
}

engine::GameObject& makePointsTemplate() {
  GameObject& root = engine::Resources::createTemplate(std::string(kPointsTemplate), "Points");
  root.addComponent<Points>();
  GameObject& canvas = kit::addWorldCanvas(root, "Canvas", {100.0f, 50.0f}, engine::SortingLayer::Foreground);
  kit::addLabel(canvas, "Text", 40.0f).color = {1.0f, 0.95f, 0.6f, 1.0f};
  return root;
}

void registerPlayerTemplates() {
  setupPlayerCollisions();
  registerPlayerClips();
  makeExplosionMiddleTemplate();
  makeExplosionEndTemplate();
  makeBombTemplate();
  makePlayerTemplate();
  makePointsTemplate();
}

}  // namespace game
