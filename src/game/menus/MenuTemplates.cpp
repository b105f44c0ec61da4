// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/TemplateKit.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuDetonaut.h"
#include "game/modes/survival/TypeOfSurvivalBlock.h"
#include "game/persistence/LayerNames.h"
#include "game/player/AnimationEnd.h"
#include "game/player/PlayerTemplates.h"

namespace game {

namespace {

using namespace kit;

// Turns sprite folders into clips, clips into animator controllers, and controllers into the
// templates of the menu's rows, heroes and blast. Each stage finds the previous one by its path
// string, so a renamed path must change in both places and the registration order matters. Frames
// that are not found are replaced by other frames of the same subject, or in the end by flat
// coloured squares, so brick and hero clips have something to show. The white hero's frames also
// serve as the source for the black hero's when he has none.
std::shared_ptr<const Sprite> flat(std::uint32_t rgba, int w = 16, int h = 16) {
  return kit::flatSquare(rgba, w, h);
}

Frames framesOr(const std::string& prefix, const Frames& fallback) {
  Frames f = kit::framesOf(prefix);
  return f.empty() ? fallback : f;
}

// A dark copy of a picture: the black hero until it has its own art.
std::shared_ptr<const Sprite> darkened(const std::shared_ptr<const Sprite>& s) {
  // A null sprite, or one without an image, is handed back unchanged rather than copied.
  if (!s || !s->image) return s;
  // The copy holds only this sprite's rectangle, so a frame cut from a larger sheet is read at
  // s->x, s->y but written from 0, 0. It starts fully transparent, which is why pixels with zero
  // alpha can be skipped below.
  auto img = std::make_shared<engine::Image>(s->w, s->h, 0u);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t p = s->image->at(s->x + x, s->y + y);
      const std::uint32_t a = p & 0xFFu;
      if (!a) continue;
      // Pixels are packed as RGBA with red in the top byte and alpha in the lowest.
      const auto r = static_cast<int>((p >> 24) & 0xFFu), g = static_cast<int>((p >> 16) & 0xFFu),
                 b = static_cast<int>((p >> 8) & 0xFFu);
      // Weighted brightness, 0 to 255, with green counting most. White gives 255, so v is 24 + 85
      // = 109 and the pixel becomes (119, 109, 131); black gives v = 24 and becomes (34, 24, 46).
      // Alpha is kept, so soft edges stay soft.
      const int lum = (r * 3 + g * 6 + b) / 10;
      // Light parts become dark grey, dark outlines stay dark; a hint of violet
      // keeps it alive.
      const int v = 24 + lum / 3;
      img->set(x, y,
               (static_cast<std::uint32_t>(std::min(255, v + 10)) << 24) |
                   (static_cast<std::uint32_t>(v) << 16) |
                   (static_cast<std::uint32_t>(std::min(255, v + 22)) << 8) | a);
    }
  }
  auto out = Sprite::fromImage(img, s->pixelsPerUnit, s->name + " (dark)");
  // fromImage is not given the pivot, so it is copied here to keep the dark frame aligned like its
  // source.
  out->pivot = s->pivot;
  return out;
}

Frames darkenedAll(const Frames& frames) {
  Frames out;
  for (auto& f : frames) out.push_back(darkened(f));
  return out;
}

// ---- menu bricks
// ---------------------------------------------------------------------------

constexpr std::array<std::uint32_t, 8> kStyleFlat{0xB05A3CFFu, 0x4E8C3AFFu, 0x9A6B3FFFu, 0x2F6E3AFFu,
                                                  0x5A3A3AFFu, 0x7E7E86FFu, 0x6A6A7AFFu, 0x8A7A5AFFu};

// Registers four clips for each block style. The index pairs a style name with its colour in
// kStyleFlat, so a style added to kSurvivalBlockNames needs a colour at the same position.
void registerBrickClips() {
  for (std::size_t k = 0; k < kSurvivalBlockNames.size(); ++k) {
    const std::string style(kSurvivalBlockNames[k]);
    const std::string blocks = "Sprites/Blocks/" + style;
    const Frames idle = framesOr(blocks + "/Idle", Frames{flat(kStyleFlat[k])});
    // Falls back in steps: hint frames, then the idle frames, which may themselves be the flat
    // square.
    const Frames hint = framesOr(blocks + "/Hint", idle);
    Frames breaking = kit::framesOf(blocks + "/Break");
    // Without break art the brick shows its first idle frame twice and then a fully transparent
    // square, so it still vanishes at the end.
    if (breaking.empty()) breaking = {idle.front(), idle.front(), flat(0u)};
    const std::string folder = "Menu Block/" + style + "/";
    kit::registerClip(folder + "Idle", "Idle", idle, 1.0f, true);
    // Hover and Select share the same frames and differ only in rate, 3 against 10. Destroy is the
    // one clip that does not loop.
    kit::registerClip(folder + "Hover", "Hover", hint, 3.0f, true);
    kit::registerClip(folder + "Select", "Select", hint, 10.0f, true);
    kit::registerClip(folder + "Destroy", "Destroy", breaking, 14.0f, false);
  }
}

// Builds the button's state machine on the Brick style's clips, which must already be registered
// because they are loaded by path here.
std::shared_ptr<AnimatorController> buttonController() {
  auto c = std::make_shared<AnimatorController>("Menu Button");
  for (const char* p : {"isHovered", "isSelected", "isDestroyed"}) c->addBool(p);
  const std::string folder = "Menu Block/Brick/";
  c->addState("Idle", AnimationClip::load(folder + "Idle"));
  c->addState("Hovered", AnimationClip::load(folder + "Hover"));
  c->addState("Selected", AnimationClip::load(folder + "Select"));
  c->addState("Destroyed", AnimationClip::load(folder + "Destroy")).addHook(MenuButtonDestroyed::shared());
  c->setDefaultState("Idle");
  // Destruction can interrupt any state, and no transition leads out of Destroyed. The moves from
  // Idle and Hovered towards a highlight also require isDestroyed to be false, so they cannot
  // compete with it.
  c->addAnyStateTransition("Destroyed").whenTrue("isDestroyed");
  c->addTransition("Idle", "Selected").whenTrue("isSelected").whenFalse("isDestroyed");
  c->addTransition("Hovered", "Selected").whenTrue("isSelected").whenFalse("isDestroyed");
  c->addTransition("Idle", "Hovered").whenTrue("isHovered").whenFalse("isDestroyed");
  c->addTransition("Hovered", "Idle").whenFalse("isHovered");
  // Once isSelected drops, isHovered decides between these two, so exactly one of them applies.
  c->addTransition("Selected", "Hovered").whenFalse("isSelected").whenTrue("isHovered");
  c->addTransition("Selected", "Idle").whenFalse("isSelected").whenFalse("isHovered");
  return c;
}

// ---- menu heroes
// ---------------------------------------------------------------------------

struct HeroClipSource {
  const char* clip;
  const char* sprites;  // under the hero's sprite folder
  float rate;
  bool loop;
};

// The clip names are also the state names in heroController, which refers to them by literal
// strings in its hooks and transitions; rename them in both places.
constexpr std::array<HeroClipSource, 7> kHeroClips{{
    {"Idle Side", "Idle/Right", 1.0f, true},
    {"Idle Front", "Idle/Down", 1.0f, true},
    {"Run Up", "Walk/Up", 10.0f, true},
    {"Run Side", "Walk/Right", 10.0f, true},
    {"Run Down", "Walk/Down", 10.0f, true},
    {"Kick", "Kick/Right", 6.0f, false},
    {"Death", "Death", 8.0f, false},
}};

// Registers both heroes' clips from the same table, so the two sets have matching names, rates and
// loop flags.
void registerHeroClips() {
  const std::string white = "Sprites/Players/DEFAULT1/";
  const std::string black = "Sprites/Bosses/BlackDetonaut/";
  const Frames standIn{flat(0xF0F0F0FFu, 16, 24)};
  for (const auto& hc : kHeroClips) {
    Frames whiteFrames = framesOr(white + hc.sprites, framesOr(white + "Idle/Down", standIn));
    Frames blackFrames = kit::framesOf(black + hc.sprites);
    // Made from the white frames after their fallback, so this list is not empty even when neither
    // hero has art for the clip.
    if (blackFrames.empty()) blackFrames = darkenedAll(whiteFrames);
    kit::registerClip(std::string("Menu Detonaut/") + hc.clip, hc.clip, whiteFrames, hc.rate, hc.loop);
    kit::registerClip(std::string("Bosses/Black Detonaut/") + hc.clip, hc.clip, blackFrames, hc.rate,
                      hc.loop);
  }
}

// Builds the state machine that both hero templates name. Its states hold the white hero's clips.
// The conditions exclude one another, so at most one transition target fits any set of parameters:
// death beats kicking, kicking beats running or standing.
std::shared_ptr<AnimatorController> heroController() {
  auto c = std::make_shared<AnimatorController>("Menu Detonaut");
  c->addBool("isRunning");
  c->addInt("direction", 1);
  c->addBool("isKickingTheBomb");
  c->addBool("isDeath");
  for (const auto& hc : kHeroClips) {
    auto& state = c->addState(hc.clip, AnimationClip::load(std::string("Menu Detonaut/") + hc.clip));
    // Wrapped in string_view to compare the text; comparing the bare pointers would test
    // addresses.
    if (std::string_view(hc.clip) == "Death") state.addHook(AnimationEnd::shared());
    if (std::string_view(hc.clip) == "Kick") state.addHook(MenuDetonautKickEnd::shared());
  }
  c->setDefaultState("Run Up");
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  c->addAnyStateTransition("Kick").whenTrue("isKickingTheBomb").whenFalse("isDeath");
  // Direction is 0 for up, 1 for sideways and 2 for down. While running, any other value matches
  // no run state.
  const std::array<std::pair<const char*, int>, 3> runs{{{"Run Up", 0}, {"Run Side", 1}, {"Run Down", 2}}};
  for (const auto& [state, heading] : runs)
    c->addAnyStateTransition(state)
        .whenTrue("isRunning")
        .whenEquals("direction", heading)
        .whenFalse("isKickingTheBomb")
        .whenFalse("isDeath");
  c->addAnyStateTransition("Idle Front")
      .whenFalse("isRunning")
      .whenEquals("direction", 2)
      .whenFalse("isKickingTheBomb")
      .whenFalse("isDeath");
  // Only direction 2 stands facing front. A hero who stops after running up, direction 0,
  // therefore stands sideways.
  c->addAnyStateTransition("Idle Side")
      .whenFalse("isRunning")
      .whenNotEqual("direction", 2)
      .whenFalse("isKickingTheBomb")
      .whenFalse("isDeath");
  return c;
}

std::shared_ptr<AnimatorController> blastController() {
  auto c = std::make_shared<AnimatorController>("Menu Explosion");
  auto armClip = AnimationClip::load("Blast/Arm");
  // Without the registered blast clip, a single flat orange frame that does not loop takes its
  // place, so the state still has a clip.
  if (!armClip)
    armClip = std::make_shared<const AnimationClip>("Explosion", Frames{flat(0xFFC040FFu)}, 10.0f, false);
  c->addState("Explosion", armClip).addHook(AnimationEnd::shared());
  return c;
}

// A world-space canvas for a row's text, 100 canvas units per world unit.
GameObject& textCanvas(GameObject& parent, Vec2 size) {
  return kit::addWorldCanvas(parent, "Text", size, engine::SortingLayer::Effects, 10);
}

engine::Label& textLabel(GameObject& canvas, const std::string& name, Vec2 offset, engine::Color colour) {
  auto& label = kit::addLabel(canvas, name, 56.0f, offset);
  label.color = colour;
  return label;
}

// Builds the clickable row: a root with the collider box, controller and button logic, plus
// children for the bricks, the shine effect and the text.
void makeButtonTemplate() {
  kit::ActorDef def;
  def.path = std::string(kMenuButtonTemplate);
  def.name = "Menu Button";
  def.box = {3.0f, 1.0f};
  def.controller = "Controllers/Menu Button";
  GameObject& root = kit::createActor(def);
  root.getComponent<engine::SpriteRenderer>()->setEnabled(false);  // the bricks show its frames
  root.addComponent<MenuButton>();
  kit::addChild(root, "Bricks");
  GameObject& effect = kit::addChild(root, "effect");
  auto& shine = effect.addComponent<engine::SpriteRenderer>();
  shine.sprite = flat(0xFFFFFFFFu);
  shine.sortingLayer = engine::SortingLayer::Effects;
  // At 100 canvas units per world unit this covers exactly the 3 x 1 collider box above.
  GameObject& canvas = textCanvas(root, {300.0f, 100.0f});
  // Shifted 4 units right and 5 down from the label, which is 0.04 and 0.05 in world units.
  textLabel(canvas, "Shadow", {4.0f, -5.0f}, {0.05f, 0.03f, 0.05f, 0.8f});
  textLabel(canvas, "Label", {0.0f, 0.0f}, MenuButton::kLabel);
}

// Created directly as a template instead of through createActor, since a text row needs no box or
// controller. Its canvas is 6 world units wide, twice the button's.
void makeTextTemplate() {
  GameObject& root = engine::Resources::createTemplate(std::string(kMenuTextTemplate), "Menu Text");
  GameObject& canvas = textCanvas(root, {600.0f, 100.0f});
  textLabel(canvas, "Label", {0.0f, 0.0f}, MenuButton::kLabel);
}

void makeSeparatorTemplate() {
  GameObject& root = engine::Resources::createTemplate(std::string(kMenuSeparatorTemplate), "Menu Separator");
  auto& line = root.addComponent<engine::SpriteRenderer>();
  line.sprite = flat(0xE8C07AFFu, 16, 2);
  // Stretches the 16 x 2 strip sixfold along its length while leaving its thickness alone.
  line.drawScale = {6.0f, 1.0f};
  line.offset = {4.5f, 0.0f};
  line.sortingLayer = engine::SortingLayer::Objects;
}

// Builds either hero; they differ in name, kind, route and outward direction, and share the body,
// controller and effects.
void makeHeroTemplate(std::string_view path, bool black) {
  kit::ActorDef def;
  def.path = std::string(path);
  def.name = black ? "Black Detonaut" : "White Detonaut";
  def.layer = layerIndex("Player");
  // A kinematic body is moved by code and is not pushed around by forces or collisions.
  def.body = engine::BodyType::Kinematic;
  def.box = {0.8f, 0.8f};
  def.boxOffset = {0.0f, -0.27f};
  def.controller = "Controllers/Menu Detonaut";
  def.sortingOrder = 5;
  GameObject& root = kit::createActor(def);
  auto& hero = root.addComponent<MenuDetonaut>();
  hero.kind = black ? TypeOfDetonaut::BlackDetonaut : TypeOfDetonaut::WhiteDetonaut;
  if (black) {
    hero.detonautStartPos = {-3.5f, -9.52f};
    // The values are an x, the walking height and another x. The middle one equals the start's y
    // and the last one the start's x, so the route ends where it began. With the white hero's
    // numbers, both routes are 4 units long and mirror each other about x = -1.5.
    hero.walkTargets = {-7.5f, -9.52f, -3.5f};
    hero.outward = -1.0f;
  } else {
    // Mirrored about the menu column, so both heroes take as long and come home together.
    hero.detonautStartPos = {0.5f, -9.52f};
    hero.walkTargets = {4.5f, -9.52f, 0.5f};
    hero.outward = 1.0f;
  }
  // These are looked up while the template is being built, so the bomb and explosion templates
  // must be registered before this runs.
  hero.bomb = engine::Resources::load(std::string(kBombTemplate));
  hero.kickBomb = engine::Resources::load(std::string(kBombTemplate));
  hero.explosion = engine::Resources::load(std::string(kMenuExplosionTemplate));
  GameObject& splash = kit::addChild(root, "water splash", {0.0f, -0.57f});
  auto& splashSprite = splash.addComponent<engine::SpriteRenderer>();
  splashSprite.sortingLayer = engine::SortingLayer::Objects;
  splashSprite.sortingOrder = 6;
  splashSprite.sprite = engine::Resources::loadAsset<Sprite>("Sprites/Effects/Splash/0");
  // Starts inactive, so the splash stays hidden until it is switched on.
  splash.setActive(false);
}

void makeExplosionTemplate() {
  kit::ActorDef def;
  def.path = std::string(kMenuExplosionTemplate);
  def.name = "Menu Explosion";
  def.tag = "Explosion";
  def.layer = layerIndex("Explosion");
  def.controller = "Controllers/Menu Explosion";
  def.sorting = engine::SortingLayer::Effects;
  kit::createActor(def);
}

}  // namespace

// Clips go first because the controller builders load them by path as they run.
void registerMenuClips() {
  registerBrickClips();
  registerHeroClips();
  kit::registerController("Controllers/Menu Button", buttonController());
  kit::registerController("Controllers/Menu Detonaut", heroController());
  kit::registerController("Controllers/Menu Explosion", blastController());
}

// Registers everything in dependency order: clips and controllers before the templates that name
// them, and the explosion before the heroes that load it.
void registerMenuTemplates() {
  // The heroes need the bomb template, so the player's templates are registered here if that has
  // not happened yet.
  if (!engine::Resources::hasTemplate(std::string(kBombTemplate))) registerPlayerTemplates();
  registerMenuClips();
  makeButtonTemplate();
  makeTextTemplate();
  makeSeparatorTemplate();
  makeExplosionTemplate();
  makeHeroTemplate(kMenuWhiteDetonautTemplate, false);
  makeHeroTemplate(kMenuBlackDetonautTemplate, true);
}

}  // namespace game
