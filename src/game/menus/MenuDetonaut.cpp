// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuDetonaut.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuBomb.h"
#include "game/player/Bomb.h"

namespace game {

namespace {

// Directions of the animator's "direction": up, sideways, down.
constexpr int kUp = 0;
constexpr int kSide = 1;
constexpr int kDown = 2;

// The column of blasts a hero sends up when its bombs go off (world y), and its
// turn.
constexpr std::array<float, 5> kBlastColumn{-7.25f, -0.5f, -6.0f, -4.75f, -3.5f};
constexpr float kBlastTurn = -90.0f;

// Tells a bomb by its tag alone, the same test kick() and DestroyBombs() apply, so an object that
// loses the "Bomb" tag no longer counts as one for the heroes.
bool isBombObject(const engine::GameObject& o) { return o.tag == "Bomb"; }

}  // namespace

engine::Animator* MenuDetonaut::animator() const { return gameObject().getComponent<engine::Animator>(); }
engine::Body* MenuDetonaut::body() const { return gameObject().getComponent<engine::Body>(); }

MainMenu* MenuDetonaut::menu() const {
  auto* o = mainMenu.get();
  return o ? o->getComponent<MainMenu>() : nullptr;
}

// Death is kept only in the animator's "isDeath" parameter, which onTriggerStay() sets; a hero
// without an animator therefore never counts as dead.
bool MenuDetonaut::isDead() const {
  auto* a = animator();
  return a && a->getBool("isDeath");
}

void MenuDetonaut::start() {
  if (isBlack()) {
    // The black hero shares the animator and swaps each clip for the one of the same name in its
    // own folder, so clip names must match in both sets.
    if (auto* a = animator())
      for (const auto& clip : a->clips())
        if (clip) a->overrideClip(clip->name, "Bosses/Black Detonaut/" + clip->name);
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->flipX = false;
  }
  if (!waterSplash.get()) waterSplash = gameObject().findChild("water splash");
  SetActiveToWaterSplash(stage_int == 3);
}

void MenuDetonaut::SetActiveToWaterSplash(bool value) {
  if (auto* splash = waterSplash.get()) splash->setActive(value);
}

void MenuDetonaut::SetKickTheBomb() {
  if (auto* a = animator()) a->setBool("isKickingTheBomb", false);
}

// `countedReady` lets a hero add at most one to the shared counter, however often this is called.
// Arriving home, starting a transition and arriving again gives +1, -1, +1.
void MenuDetonaut::setReady(bool ready) {
  if (ready == countedReady) return;
  countedReady = ready;
  MainMenu::menuHeroes().readyDetonauts += ready ? 1 : -1;
}

// A hero destroyed while ready must be taken out of the shared count, which would otherwise stay
// one too high for its replacement.
void MenuDetonaut::onDestroy() { setReady(false); }

void MenuDetonaut::move(engine::Vec2 velocity, int heading) {
  if (auto* b = body()) b->setVelocity(velocity);
  if (auto* a = animator()) {
    a->setBool("isRunning", true);
    a->setInteger("direction", heading);
  }
  // The sprite turns only on a sideways run; climbing and descending keep the last facing.
  if (heading == kSide && velocity.x != 0.0f)
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->flipX = velocity.x < 0.0f;
}

void MenuDetonaut::stop() {
  if (auto* b = body()) b->setVelocity({});
}

// The explosion check comes after the movement step, so a hero whose arrive() raises
// `menuExplosion` sets off its bombs in the same frame. The flag is shared by the heroes, and
// `isBombsDestroying` keeps each from answering it more than once per transition.
void MenuDetonaut::update() {
  if (isDead()) {
    stop();
    return;
  }
  if (!isOnStartPos) {
    walkHome();
  } else if (isDestroyingMenu && !wait) {
    transitionStep();
  }
  if (MainMenu::menuHeroes().menuExplosion && !isBombsDestroying) {
    DestroyBombs();
    isBombsDestroying = true;
  }
}

// Walks straight up until the hero is above its home spot; arriveHome() then snaps it back,
// removing the overshoot of the last frame.
void MenuDetonaut::walkHome() {
  const engine::Vec2 p = transform().localPosition();
  if (p.y <= detonautStartPos.y) {
    move({0.0f, static_cast<float>(speed)}, kUp);
    return;
  }
  arriveHome();
}

void MenuDetonaut::arriveHome() {
  transform().setLocalPosition(detonautStartPos);
  stop();
  if (auto* a = animator()) {
    a->setBool("isRunning", false);
    a->setInteger("direction", kSide);
  }
  // This is the flip the return run leaves: with `outward` +1 the hero runs home to the left, so
  // it stands flipped.
  if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->flipX = outward > 0.0f;
  isOnStartPos = true;
  // On the first entrance only the black hero kicks a bomb; after that `canSpawnBomb` decides for
  // either hero.
  if (firstTime ? isBlack() : canSpawnBomb) kick();
  setReady(true);
}

void MenuDetonaut::kick() {
  engine::Scene* s = scene();
  engine::GameObject* t = kickBomb.get();
  if (!s || !t) return;
  engine::GameObject* side = gameObject().parent();
  // A bomb this side kicked before and nobody set off yet is still lying there:
  // keep it.
  if (MainMenu* m = menu()) {
    // The menu holds these references, not the hero, so a bomb kicked by an earlier hero of this
    // side is still found after that hero was replaced.
    engine::ObjectRef& lying = isBlack() ? m->blackKickedBomb : m->whiteKickedBomb;
    if (auto* old = lying.alive(); old && old->tag == "Bomb") {
      g_kickBomb = old;
      return;
    }
  }
  const engine::Vec2 offset = isBlack() ? engine::Vec2{0.0f, 0.12f} : engine::Vec2{0.0f, -0.15f};
  // The bomb gets the hero's own parent, so the hero's local position plus the offset is valid for
  // it too.
  engine::GameObject& kicked = s->instantiate(*t, side);
  kicked.transform().setLocalPosition(transform().localPosition() + offset);
  prepareMenuBomb(kicked);
  if (auto* b = kicked.getComponent<engine::Body>()) b->setVelocity({outward * 8.0f, 0.0f});
  g_kickBomb = &kicked;
  if (MainMenu* m = menu()) (isBlack() ? m->blackKickedBomb : m->whiteKickedBomb) = &kicked;
  if (auto* a = animator(); a && a->hasParameter("isKickingTheBomb")) a->setBool("isKickingTheBomb", true);
}

// Resets everything the last transition left. `menuExplosion` has to be lowered along with
// `isBombsDestroying`: with the flag still raised, the next update() would call DestroyBombs() at
// once.
void MenuDetonaut::DestroyMenu(std::int32_t rows) {
  isDestroyingMenu = true;
  menuElements = rows;
  bombs.clear();
  spawnedBombs = 0;
  isDetonautComingBack = false;
  descending = false;
  wait = false;
  if (auto* a = animator()) a->setBool("isRunning", true);
  MainMenu::menuHeroes().menuExplosion = false;
  isBombsDestroying = false;
  setReady(false);
  move({outward * static_cast<float>(speed), 0.0f}, kSide);
}

// Picks the phase anew at each call from the position and two flags: run out, climb, descend, run
// home. Overshoot is snapped away at each turn, so later phases start from exact coordinates.
void MenuDetonaut::transitionStep() {
  const engine::Vec2 p = transform().localPosition();
  const float v = static_cast<float>(speed);
  const auto& P = walkTargets;
  if (isDetonautComingBack && descending) {
    // Lay the next bomb once the hero is below its row.
    const float rowY = startPos.y - rowStep * static_cast<float>(spawnedBombs);
    // With `startPos.y` -1.5 and `rowStep` 1.25, the second bomb belongs at -2.75. At y -2.0 the
    // slot falls back to the top row, which is taken, so nothing is laid; at -2.8 the slot is
    // -2.75 and free. The bomb gets the row's y, not the hero's.
    const float slotY = p.y < rowY ? rowY : startPos.y;
    const engine::Vec2 slot{p.x, slotY};
    // Exact comparison works because x stays at `P[0]` during the descent and the top slot is
    // always `startPos.y` itself.
    const bool taken = std::any_of(bombs.begin(), bombs.end(), [&](const engine::ObjectRef& b) {
      auto* o = b.get();
      return o && o->transform().localPosition() == slot;
    });
    if (!taken && spawnedBombs < menuElements && (p.y <= slotY) && bomb.get() && scene()) {
      engine::GameObject& laid = scene()->instantiate(*bomb.get(), gameObject().parent());
      laid.transform().setLocalPosition(slot);
      prepareMenuBomb(laid);
      bombs.emplace_back(&laid);
      ++spawnedBombs;
    }
  }
  // The test is mirrored for the hero whose column lies to the left.
  const bool pastColumn = outward > 0.0f ? p.x >= P[0] : p.x <= P[0];
  if (!isDetonautComingBack && !pastColumn) {
    move({outward * v, 0.0f}, kSide);
    return;
  }
  if (!isDetonautComingBack && p.y < startPos.y) {
    if (p.x != P[0]) transform().setLocalPosition({P[0], p.y});
    move({0.0f, v}, kUp);
    return;
  }
  if (!isDetonautComingBack) {
    // The top row: the descent begins here.
    isDetonautComingBack = true;
    descending = true;
    transform().setLocalPosition({P[0], startPos.y});
    move({0.0f, -v}, kDown);
    // Runs the step again from the snapped position, so the top row's bomb is laid now. It cannot
    // recurse further, as `isDetonautComingBack` is already set.
    transitionStep();
    return;
  }
  if (p.y > P[1]) {
    move({0.0f, -v}, kDown);
    return;
  }
  // Cleared before the run home, so no more bombs are laid and another hero's bomb no longer makes
  // this one wait.
  descending = false;
  const bool home = outward > 0.0f ? p.x <= P[2] : p.x >= P[2];
  if (!home) {
    if (p.y != P[1]) transform().setLocalPosition({p.x, P[1]});
    move({-outward * v, 0.0f}, kSide);
    return;
  }
  arrive();
}

void MenuDetonaut::arrive() {
  stop();
  if (auto* a = animator()) {
    a->setBool("isRunning", false);
    a->setInteger("direction", kSide);
  }
  transform().setLocalPosition(detonautStartPos);
  isDestroyingMenu = false;
  if (MainMenu* m = menu()) {
    m->actualButton = 0;
    m->isAnimationPlayed = false;
  }
  spawnedBombs = 0;
  isDetonautComingBack = false;
  // Raised only once the hero stands at home; update() reads it right after this call.
  MainMenu::menuHeroes().menuExplosion = true;
  setReady(true);
}

// Does nothing for a dead hero or one already idle at home. A hero still walking in gets the
// normal arrival, including its kick.
void MenuDetonaut::finishAtOnce() {
  if (isDead()) return;
  if (!isOnStartPos) {
    arriveHome();
    return;
  }
  if (!isDestroyingMenu) return;
  // Only the laid bombs are removed; the kicked bomb is not in `bombs` and stays.
  if (engine::Scene* s = scene())
    for (auto& b : bombs)
      if (auto* o = b.alive()) s->destroy(*o);
  bombs.clear();
  stop();
  if (auto* a = animator()) {
    a->setBool("isRunning", false);
    a->setInteger("direction", kSide);
  }
  if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->flipX = outward > 0.0f;
  transform().setLocalPosition(detonautStartPos);
  isDestroyingMenu = false;
  isDetonautComingBack = false;
  descending = false;
  wait = false;
  spawnedBombs = 0;
  // Nothing of this transition is left to set off.
  isBombsDestroying = true;
  setReady(true);
}

// Clears `bombs` at the end, so a second call finds no first bomb and sends up no second column of
// blasts.
void MenuDetonaut::DestroyBombs() {
  auto explode = [](engine::GameObject* o) {
    // A bomb may already be gone or have lost its tag through another blast, so each is checked
    // just before it is set off.
    if (!o || o->isDestroyed() || o->tag != "Bomb") return;
    if (auto* b = o->getComponent<Bomb>()) b->BombExplosion();
  };
  explode(g_kickBomb.alive());
  for (auto& b : bombs) explode(b.alive());
  engine::Scene* s = scene();
  engine::GameObject* effect = explosion.get();
  engine::GameObject* first = bombs.empty() ? nullptr : bombs.front().get();
  if (s && effect && first) {
    // The first laid bomb gives the column's world x; a hero that laid none sends up no blasts.
    const float x = first->transform().position().x;
    for (float y : kBlastColumn) s->instantiate(*effect, engine::Vec2{x, y}, kBlastTurn);
  }
  bombs.clear();
}

void MenuDetonaut::onTriggerStay(engine::Collider& other) {
  if (isDead()) return;
  engine::GameObject* owner = &other.gameObject();
  // A bomb's solid part counts as the bomb.
  if (owner->name == "Solid" && owner->parent()) owner = owner->parent();
  if (owner->tag == "Explosion") {
    engine::log::debug(std::string(isBlack() ? "black" : "white") + " menu hero caught by a blast from " +
                       owner->name);
    // The dying hero sets off its own bombs first, since update() does nothing but stop it once
    // "isDeath" is set. Leaving the ready count comes last.
    DestroyBombs();
    stop();
    if (auto* a = animator()) a->setBool("isDeath", true);
    setReady(false);
    return;
  }
  if (!isBombObject(*owner)) return;
  const bool mine =
      std::any_of(bombs.begin(), bombs.end(), [&](const engine::ObjectRef& b) { return b.get() == owner; }) ||
      g_kickBomb.get() == owner;
  // Another hero's bomb in the way freezes the descent: `wait` skips transitionStep() until
  // DestroyMenu() or finishAtOnce() clears it.
  if (descending && !mine) {
    wait = true;
    stop();
    return;
  }
  if (!isDestroyingMenu) {
    auto* b = owner->getComponent<engine::Body>();
    // Only a bomb at rest is pushed, so one already rolling keeps its speed while contact lasts. A
    // bomb at x 2 touched by a hero at x 3 leaves at -8; equal x sends it right.
    if (b && b->velocity() == engine::Vec2{}) {
      const float away = owner->transform().position().x >= transform().position().x ? 1.0f : -1.0f;
      b->setVelocity({away * 8.0f, 0.0f});
    }
  }
}

// One hook can serve all heroes because it keeps no state and finds its hero through the animator
// passed in.
std::shared_ptr<MenuDetonautKickEnd> MenuDetonautKickEnd::shared() {
  static const auto hook = std::make_shared<MenuDetonautKickEnd>();
  return hook;
}

void MenuDetonautKickEnd::onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
  // 1.0 is one full play of the clip. Later calls in the same state only clear the parameter
  // again, which does no harm.
  if (state.normalizedTime < 1.0f) return;
  if (auto* hero = animator.gameObject().getComponent<MenuDetonaut>()) hero->SetKickTheBomb();
}

}  // namespace game
