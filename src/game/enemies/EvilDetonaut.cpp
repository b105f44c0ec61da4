// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/EvilDetonaut.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/HeadingPose.h"

namespace game {

// Every enumerator returns inside the switch, and the names double as folder names in
// SwapAnimations(), so renaming one changes the clip paths.
std::string_view typeOfDetonautName(TypeOfDetonaut type) {
  switch (type) {
    case TypeOfDetonaut::BlueDetonaut:
      return "BlueDetonaut";
    case TypeOfDetonaut::RedDetonaut:
      return "RedDetonaut";
    case TypeOfDetonaut::GreenDetonaut:
      return "GreenDetonaut";
    case TypeOfDetonaut::YellowDetonaut:
      return "YellowDetonaut";
    case TypeOfDetonaut::WhiteDetonaut:
      return "WhiteDetonaut";
    case TypeOfDetonaut::BlackDetonaut:
      return "BlackDetonaut";
  }
  // Reached only by a number outside the enum, such as a bad cast; it falls back to the default
  // colour.
  return "RedDetonaut";
}

// With the clock at 0 the boss begins in the normal half of its cycle.
void EvilDetonaut::bossStart() {
  FillTabOfProbability();
  SwapAnimations();
  countTime = 0.0f;
  tempDirection = direction;
}

void EvilDetonaut::SwapAnimations() {
  if (!animator) return;
  const std::string folder = "Enemy/Evil Detonaut/" + std::string(typeOfDetonautName(typeOfDetonaut)) + "/";
  for (const auto& clip : animator->clips())
    if (clip) animator->overrideClip(clip->name, folder + clip->name);
}

// The animator's flag is the record of the form. Without an animator the answer is always no, so
// canBeHit() stays true.
bool EvilDetonaut::isFireSpirit() const {
  return animator && animator->hasParameter("isFireSpirit") && animator->getBool("isFireSpirit");
}

// The decision comes before the clock step, so a spirit form that falls due in this frame waits
// for the next cell.
void EvilDetonaut::hostFrame() {
  finder();
  if (direction == kNoMovement || hasPassedCell()) ChangeDirection();
  FireSpiritAnimation();
  Run();
}

void EvilDetonaut::everyFrame() {
  ChangeAnimInDirection();
  if (isHost()) SendRemoteData();
  if (isClient()) CheckRemoteData();
}

void EvilDetonaut::ChangeDirection() {
  placeAtCellCentre();
  // True only for the first decision of a form: the flag set just below keeps the fireballs from
  // being thrown again on each later call.
  if (canTurnToFireSpirit && !isFireSpirit()) {
    if (isHost()) sendData(transform().position(), kSpiritCode);
    beginSpirit();
  }
  if (canTurnToFireSpirit) {
    if (animator) animator->setBool("isFireSpirit", true);
    // beginSpirit() zeroes this timer. While the boss stands, hostFrame() calls here every frame,
    // so the frame times add up to the one second pause.
    timeToBlastFireBall += engine::Time::deltaTime();
  }
  WayFinder& f = finder();
  // Until the next fireball is due it stands still whatever its neighbours are, and it
  // stands re-choosing every frame, so the scan is left out then.
  const bool due = timeToBlastFireBall >= 1.0f;
  bool open = false;
  if (due)
    open = f.IsEmptySpace();
  else
    f.skipScan();
  drawWanderDirection(f, open);
}

void EvilDetonaut::beginSpirit() {
  // Puts the clock at the start of the spirit half, however long the walk to the cell took. With 4
  // seconds per half, a form due at 4 but begun at 4.6 goes back to 4 and still lasts until 8.
  countTime = fireSpiritTime;
  timeToBlastFireBall = 0.0f;
  gameObject().name = kSpiritName;
  ThrowFireBalls();
  tracePhase("fire spirit");
  playCue("Boss Spirit");
}

void EvilDetonaut::ThrowFireBalls() {
  engine::Scene* s = scene();
  engine::GameObject* templ = fireBall.get();
  if (!s || !templ) return;
  for (Directions d : {Directions::UP, Directions::RIGHT, Directions::DOWN, Directions::LEFT}) {
    engine::GameObject& ball = s->instantiate(*templ, transform().position(), transform().rotation());
    if (auto* f = ball.getComponent<FireBall>()) {
      f->direction = static_cast<int>(d);
      // The ball needs the thrower's walls, as the template has none set.
      f->walls = walls;
    }
  }
}

void EvilDetonaut::FireSpiritAnimation() {
  countTime += engine::Time::deltaTime();
  if (countTime > 2.0f * fireSpiritTime) countTime = 0.0f;
  // The spirit half only raises the wish to change; ChangeDirection() carries it out at a cell
  // centre.
  if (countTime > fireSpiritTime) {
    canTurnToFireSpirit = true;
    return;
  }
  // Still true only in the frame the clock wraps, so the return is reported once, while the lines
  // below repeat every normal frame.
  if (canTurnToFireSpirit) {
    if (isHost()) sendData(transform().position(), kNormalCode);
    tracePhase("normal form");
  }
  if (animator) animator->setBool("isFireSpirit", false);
  canTurnToFireSpirit = false;
  gameObject().name = kNormalName;
}

void EvilDetonaut::ChangeAnimInDirection() { showHeadingPose(animator, spriteRenderer, direction); }

void EvilDetonaut::DestroyGameObject() {
  // A second blast in the same death must not report or sound again.
  if (isDead()) return;
  if (isHost()) sendData(transform().position(), kDeathCode);
  traceHit(0, 0);
  playCue("Boss Hit");
  SetDeath();
}

void EvilDetonaut::setRemoteDate(MovementInfo info) {
  if (info.direction == kSpiritCode) {
    transform().setPosition(info.position);
    // The message is a copy, so the code can be replaced by a plain stop before the base class
    // handles it.
    info.direction = kNoMovement;
    stop();
    // The client throws its own four fireballs here, from the position just taken over.
    beginSpirit();
    if (animator) animator->setBool("isFireSpirit", true);
  } else if (info.direction == kNormalCode) {
    if (animator) animator->setBool("isFireSpirit", false);
    gameObject().name = kNormalName;
    tracePhase("normal form");
  }
  BaseEnemy::setRemoteDate(info);
}

}  // namespace game
