#include "game/enemies/BlackDetonaut.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/BossFire.h"
#include "game/enemies/BossForceField.h"
#include "game/enemies/BossTeleport.h"
#include "game/enemies/FireBall.h"
#include "game/enemies/HeadingPose.h"
#include "game/player/Bomb.h"

namespace game {

void BlackDetonaut::bossStart() {
  speedingMultiplier = 0.5f;
  FillTabOfProbability();
  forceField = findForceField(gameObject());
  if (bodyType == BodyType::Other) life = 2;
  tempDirection = direction;
}

bool BlackDetonaut::isForceFieldActive() const { return game::isForceFieldActive(forceField); }

bool BlackDetonaut::isVanishing() const {
  return animator && animator->hasParameter("isTeleporting") && animator->getBool("isTeleporting");
}

void BlackDetonaut::hostFrame() {
  finder();
  if (direction == kNoMovment || hasPassedCell()) ChanngeDirection();
  if (!doNotMove && !hasTeleport && isNoEnemy && canSpawnBomb && plantedBombs < kSeriesLength)
    PlantTheBomb(WayFinder::CorrectedPosition(transform().position()));
  Run();
}

void BlackDetonaut::everyFrame() {
  if (isClient()) reappear();
  ChangeAnimInDirection();
  if (isNoEnemy) FireForceAnimation();
  BaseBoss::everyFrame();
  if (isNoEnemy) return;
  if (!anyOtherEnemy()) {
    isNoEnemy = true;
    tracePhase("alone");
  } else if (!*tracedEscort_) {
    *tracedEscort_ = true;
    tracePhase("escorted");
  }
}

bool BlackDetonaut::anyOtherEnemy() const {
  engine::Scene* s = scene();
  if (!s) return false;
  for (engine::GameObject* o : s->findGameObjectsWithTag("Enemy"))
    if (o != &gameObject()) return true;
  // A creature hidden by its teleport flicker is still alive.
  for (engine::GameObject* o : s->findGameObjectsWithTag("Untagged"))
    if (o != &gameObject())
      if (auto* e = o->getComponent<BaseEnemy>(); e && !o->getComponent<FireBall>()) return true;
  return false;
}

void BlackDetonaut::ChanngeDirection() {
  if (isNoEnemy) Teleport();
  placeAtCellCentre();
  if (isSpawningFire) {
    if (isHost()) {
      sendDate(transform().position(), kFireCrossCode);
      tempDirection = direction;
    }
    SpawnFireArea();
  }
  WayFinder& f = finder();
  const bool open = f.IsEmptySpace();
  drawWanderDirection(f, open && !doNotMove && !hasTeleport);
}

void BlackDetonaut::Teleport() {
  if (!isClient() && !hasTeleport) {
    randomDirection = engine::Random::range(0, 100);
    if (percentToTeleport > static_cast<float>(randomDirection))
      if (auto target = drawTeleportTarget(finder())) {
        startTeleport(*target);
        if (isHost()) sendDate(randomPos, kTeleportCode);
      }
  }
  reappear();
}

void BlackDetonaut::startTeleport(engine::Vec2 target) {
  randomPos = target;
  hasTeleport = true;
  countTime3 = 0.0f;
  canSpawnBomb = false;
  plantedBombs = 0;
  *placedAtTarget_ = false;
  *shieldedAtTarget_ = false;
  if (animator) {
    animator->setBool("isTeleporting", true);
    animator->setBool("isFront", true);
    animator->setBool("isBack", false);
    animator->setBool("isSide", false);
  }
  stop();
  tracePhase("teleport");
  playCue("Boss Teleport");
}

void BlackDetonaut::reappear() {
  if (!hasTeleport || isVanishing()) return;
  if (!*placedAtTarget_) {
    *placedAtTarget_ = true;
    if (animator) animator->setBool("isFront", true);
    const engine::Vec2 at = randomPos + engine::Vec2{0.5f, 0.5f};
    transform().setPosition(at);
    lastPos = at;
  }
  countTime3 += engine::Time::deltaTime();
  if (countTime3 > 1.0f && !*shieldedAtTarget_) {
    *shieldedAtTarget_ = true;
    if (isHost()) sendDate(transform().position(), kForceFieldCode);
    raiseShield();
    isSpawningFire = true;
    doNotMove = true;
  }
  if (countTime3 > 2.0f) {
    doNotMove = false;
    hasTeleport = false;
  }
}

void BlackDetonaut::raiseShield() {
  countTime2 = forceFieldTime;
  if (setForceFieldActive(forceField, true)) {
    tracePhase("force field on");
    playCue("Boss Shield");
  }
}

void BlackDetonaut::FireForceAnimation() {
  countTime2 += engine::Time::deltaTime();
  if (countTime2 > 2.0f * forceFieldTime) countTime2 = 0.0f;
  if (countTime2 > forceFieldTime) {
    if (setForceFieldActive(forceField, true)) {
      canSpawnBomb = true;
      tracePhase("force field on");
      playCue("Boss Shield");
    }
  } else {
    if (setForceFieldActive(forceField, false)) tracePhase("force field off");
    doNotMove = false;
    isSpawningFire = false;
  }
}

void BlackDetonaut::PlantTheBomb(engine::Vec2 position) {
  engine::Scene* s = scene();
  engine::GameObject* templ = bomb.get();
  if (!s || !templ) return;
  for (const engine::ObjectRef& b : bombs)
    if (engine::GameObject* o = b.alive(); o && o->transform().position() == position) return;
  auto slot = std::find_if(bombs.begin(), bombs.end(), [](const engine::ObjectRef& b) { return !b.alive(); });
  if (slot == bombs.end()) return;
  engine::GameObject& made = s->instantiate(*templ, position, transform().rotation());
  if (auto* laid = made.getComponent<Bomb>()) {
    laid->explosionRange = bombRange;
    laid->walls = walls.get();
  }
  *slot = made;
  ++plantedBombs;
  if (isHost()) sendDate(position, kBombCode);
  tracePhase("bomb");
  canSpawnBomb = true;
  if (plantedBombs >= kSeriesLength) {
    canSpawnBomb = false;
    plantedBombs = 0;
  }
}

void BlackDetonaut::SpawnFireArea() {
  game::SpawnFireArea(*this, fire.get());
  isSpawningFire = false;
  tracePhase("fire cross");
  playCue("Boss Fire");
}

void BlackDetonaut::ChangeAnimInDirection() { showHeadingPose(animator, spriteRenderer, direction); }

void BlackDetonaut::DestroyGameObject() {
  if (isDead()) return;
  StartDamageAnimation();
  playCue("Boss Hit");
  --life;
  traceHit(std::max(life, 0), 0);
  if (life <= 0) SetDeath();
}

void BlackDetonaut::setRemoteDate(MovementInfo info) {
  switch (info.direction) {
    case kFireCrossCode:
      info.direction = kNoMovment;
      transform().setPosition(info.position);
      stop();
      SpawnFireArea();
      tempDirection = kNoMovment;
      break;
    case kTeleportCode:
      startTeleport(info.position);
      if (spriteRenderer) spriteRenderer->color = engine::Color::white();
      gameObject().tag = ownTag();
      clearRemoteData();
      return;
    case kBombCode:
      PlantTheBomb(info.position);
      return;
    case kForceFieldCode:
      raiseShield();
      break;
    default:
      break;
  }
  BaseEnemy::setRemoteDate(info);
}

}  // namespace game
