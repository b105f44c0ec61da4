// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/enemies/Enemy.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/enemies/EnemyScore.h"
#include "game/enemies/HeadingPose.h"
#include "game/grid/GridStep.h"
#include "game/streams/GameEventStream.h"

namespace game {

namespace {

// Teleport targets are drawn until one fits; a level where none does gives up for the frame.
constexpr int kTeleportDraws = 256;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

// Any of these may be null when the template lacks the component, so the code below tests each
// pointer before using it.
void Enemy::takeComponents() {
  animator = gameObject().getComponent<engine::Animator>();
  rgb = gameObject().getComponent<engine::Body>();
  boxCollider = gameObject().getComponent<engine::BoxCollider>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
}

// Either the own flag or the animator's "isDeath" counts as dead, so an enemy without an animator
// can still die.
bool Enemy::isDead() const {
  if (*dead_) return true;
  return animator && animator->hasParameter("isDeath") && animator->getBool("isDeath");
}

void Enemy::awake() {
  // The "Coin" kinds wander until the clock runs out. Deciding this on creation (rather than
  // at the first frame) lets the clock's release make a freshly created one chase.
  if (contains(gameObject().name, "Coin")) isFollowThePlayer = false;
}

void Enemy::start() {
  startBase();
  // This +1 is paired with the -1 in onDestroy(); counted_ records that it happened, so an enemy
  // removed before start() does not lower the count.
  GameEventStream::setNumbersOfEnemyStream(1);
  *counted_ = true;

  takeComponents();
  // Walls set by the level builder are kept; the search is only a fallback, and it must come
  // before the WayFinder that takes them.
  if (!walls.get()) walls = findLevelWalls();
  *wayFinder = std::make_unique<WayFinder>(gameObject(), whatToCollide, walls.get());
  lastPos = WayFinder::CorrectedPosition(transform().position());

  g_points = engine::Resources::load("Points");
  if (engine::Scene* s = scene()) statisticController_g = s->findWithTag("Statistic");

  // A client skips the weights and the first decision, because its headings come from the host's
  // reports.
  if (!isClient()) {
    FillTabOfProbability();
    ChangeDirection();
  }
  subscribeToGameState();
  if (isClient()) {
    subscribeToRemoteEnemy();
    // Killed on the host before this copy existed: it goes without a death or a score.
    if (checkIsDeath(id) && scene()) scene()->destroy(gameObject());
  }
}

void Enemy::update() {
  if (isDead() || !isGameplay) return;
  if (!isClient()) {
    if (!wayFinder->get()) *wayFinder = std::make_unique<WayFinder>(gameObject(), whatToCollide, walls.get());
    // An enemy left standing by a blocked decision or a teleport tries again on the next frame.
    if (direction == kNoMovement) ChangeDirection();
    CheckDirection();
    Run();
  }
  // Runs on clients too: they never draw a target, but they must play the flicker of a teleport
  // the host reported.
  Teleport();
  if (HasDifferentAnimToEachDirection) ChangeAnimInDirection();
  if (isHost()) SendRemoteData();
  if (isClient()) CheckRemoteData();
}

void Enemy::ChangeDirection() {
  WayFinder* finder = wayFinder->get();
  if (!finder) {
    *wayFinder = std::make_unique<WayFinder>(gameObject(), whatToCollide, walls.get());
    finder = wayFinder->get();
  }
  lastPos = WayFinder::CorrectedPosition(transform().position());
  // Snapping to the cell centre drops the overshoot of the last step, so it cannot build up from
  // cell to cell.
  transform().setPosition(lastPos);

  // With no room to move the enemy stops, and kNoMovement makes update() call this method again.
  if (!finder->IsEmptySpace()) {
    direction = kNoMovement;
    if (rgb) rgb->setVelocity({0.0f, 0.0f});
    finder->clearScan();
    return;
  }

  // Ordinary kinds decide at every centre. With changeDirectionWhenCollideForward set, a moving
  // enemy keeps its heading until the next cell ahead is blocked.
  const bool decides = !changeDirectionWhenCollideForward || direction == kNoMovement ||
                       finder->IsCollisionOnPos(WayFinder::GetPosOnDirection(lastPos, direction));
  if (decides) {
    // -1 means no chase heading was found; only then do the weighted draw and, if that picks
    // nothing, the even draw among free directions follow.
    directionToPlayer = -1;
    isRandomlyDirection = false;
    if (isFollowThePlayer) FindWayToPlayer();
    if (directionToPlayer == -1) {
      numberOfDirections = finder->countFreeDirections();
      if (!changeDirectionWhenCollideForward) RandomDirectionFromProbability();
      if (!isRandomlyDirection && numberOfDirections > 0) {
        const int r = engine::Random::range(0, numberOfDirections);
        direction = finder->nthFreeDirection(r);
      }
    }
  }
  finder->clearScan();
  numberOfDirections = 0;
}

// ChangeDirection() moves lastPos to the current cell centre, so the next distance is measured
// from there.
void Enemy::CheckDirection() {
  if (grid::hasPassedCell(transform().position(), lastPos, direction, DISTANCE_TO_CHANGE_DIRECTION))
    ChangeDirection();
}

void Enemy::ChangeAnimInDirection() { showHeadingPose(animator, spriteRenderer, direction); }

void Enemy::Teleport() {
  // Looks among the siblings of the walls for a tilemap tagged "Ground", and repeats each frame
  // until one is found.
  if (!ground.get()) {
    if (engine::Tilemap* w = walls.get(); w && w->gameObject().parent()) {
      for (auto& sibling : w->gameObject().parent()->children())
        if (sibling->tag == "Ground")
          if (auto* map = sibling->getComponent<engine::Tilemap>()) ground = map;
    }
  }

  // The roll is made on every frame, so the chance is per frame: with percentToTeleport 5, rolls 0
  // to 4 pass.
  randomDirection = engine::Random::range(0, 100);
  if (percentToTeleport > static_cast<float>(randomDirection) && !isTeleporting && !isClient()) {
    engine::Tilemap* w = walls.get();
    engine::Tilemap* g = ground.get();
    WayFinder* finder = wayFinder->get();
    if (w && g && finder) {
      const engine::CellBounds bounds = w->cellBounds();
      const float x0 = w->transform().position().x + static_cast<float>(bounds.xMin());
      const float span = std::trunc(static_cast<float>(bounds.size.x) / 2.0f);
      for (int attempt = 0; attempt < kTeleportDraws; ++attempt) {
        const float x = std::trunc(engine::Random::range(x0, x0 + span));
        const float y = static_cast<float>(engine::Random::range(bounds.yMin(), bounds.yMax()));
        // Adding a half turns the cell corner into its centre: a drawn x of 3.7 is cut to 3 and
        // becomes 3.5.
        const engine::Vec2 candidate = engine::Vec2{x, y} + engine::Vec2{0.5f, 0.5f};
        // A target must be free of obstacles, lie on a ground tile and keep away from the players;
        // a failed test costs one draw.
        if (finder->IsCollisionOnPos(candidate)) continue;
        if (!g->hasTile(g->worldToCell(candidate))) continue;
        if (isCollisionAroundPlayers(candidate)) continue;
        randomPos = {x, y};
        countTime2 = 0.0f;
        isTeleporting = true;
        direction = kNoMovement;
        transform().setPosition(candidate);
        if (isHost()) {
          tempDirection = kNoMovement;
          tempPosition = candidate;
          // The marker takes the place of a heading, which sends the receiver's setRemoteDate()
          // into its teleport branch.
          sendData(candidate, kTeleportMarker);
        }
        break;
      }
    }
  }

  if (isTeleporting) {
    // The "Enemy" tag is off for the whole phase, so code that looks for that tag passes over the
    // enemy until it ends.
    gameObject().tag = "Untagged";
    countTime2 += engine::Time::deltaTime();
    // Alpha switches between 0.2 and 0.7 on each update, so the flicker follows the frame rate.
    isTransparent = !isTransparent;
    if (spriteRenderer) spriteRenderer->color = {1.0f, 1.0f, 1.0f, isTransparent ? 0.2f : 0.7f};
    if (countTime2 > waitTimeAfterTeleport) {
      if (spriteRenderer) spriteRenderer->color = engine::Color::white();
      gameObject().tag = "Enemy";
      isTeleporting = false;
    }
  }
}

// Ordinary reports go to the base class. A teleport marker instead places the enemy at once and
// restarts the timer that Teleport() counts up.
void Enemy::setRemoteDate(MovementInfo info) {
  if (info.direction != kTeleportMarker) {
    BaseEnemy::setRemoteDate(info);
    return;
  }
  gameObject().tag = "Untagged";
  if (spriteRenderer) spriteRenderer->color = engine::Color::white();
  countTime2 = 0.0f;
  isTeleporting = true;
  transform().setPosition(info.position);
  direction = kNoMovement;
  clearRemoteData();
}

void Enemy::GetOffTheBomb(engine::Vec2 bombPos) {
  WayFinder* finder = wayFinder->get();
  if (!finder) return;
  struct Back {
    Directions heading;
    engine::Vec2 side;
    Directions turn;
  };
  // Each row holds a heading, the offset to the cell behind it and the opposite heading. Moving
  // DOWN into a bomb at (3.5, 2.5) tests (3.5, 3.5) and turns UP; if that cell is blocked, the
  // heading stays.
  static constexpr Back kBacks[] = {{Directions::DOWN, {0.0f, 1.0f}, Directions::UP},
                                    {Directions::LEFT, {1.0f, 0.0f}, Directions::RIGHT},
                                    {Directions::UP, {0.0f, -1.0f}, Directions::DOWN},
                                    {Directions::RIGHT, {-1.0f, 0.0f}, Directions::LEFT}};
  for (const Back& b : kBacks) {
    if (direction != static_cast<int>(b.heading)) continue;
    if (finder->IsCollisionOnPos(bombPos + b.side)) continue;
    direction = static_cast<int>(b.turn);
    // Measuring from the bomb's cell lets the enemy travel a full step back before it decides
    // again.
    lastPos = bombPos;
    return;
  }
}

// The dead flag is set before anything else, so repeated blast contacts or a remote report cannot
// score twice. The object stays in the scene to play its death animation.
void Enemy::DestroyGameObject() {
  if (isDead()) return;
  *dead_ = true;
  if (animator) animator->setBool("isDeath", true);
  direction = kNoMovement;
  if (boxCollider) {
    // Without a collider the dying enemy gets no further contacts; the pointer is cleared because
    // the component is gone.
    boxCollider->setEnabled(false);
    gameObject().removeComponent(*boxCollider);
    boxCollider = nullptr;
  }
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
  addScore();
  engine::Trace::event("enemy_killed", {{"kind", gameObject().name}, {"id", id}, {"points", points}});
}

void Enemy::addScore() {
  const std::string sceneName = scene() ? scene()->name() : std::string();
  EnemyScore::award(statisticController_g.get(), points, sceneName);
}

void Enemy::onTriggerEnter(engine::Collider& other) {
  if (isDead()) return;
  engine::GameObject& o = other.gameObject();
  if (o.tag == "Bomb") GetOffTheBomb(o.transform().position());
}

// Only the deciding side kills by blast. The host then reports the death, and the client's copy
// dies through onRemoteDeath().
void Enemy::onTriggerStay(engine::Collider& other) {
  if (isClient() || isDead()) return;
  if (other.gameObject().tag != "Explosion") return;
  DestroyGameObject();
  if (isHost()) sendDeath();
}

void Enemy::onCollisionEnter(engine::Collider& other) {
  if (isClient() || isDead()) return;
  // A solid contact with a bomb forces a new decision before the step is complete.
  if (other.gameObject().tag == "Bomb") ChangeDirection();
}

void Enemy::onDestroy() {
  disposeSubscriptions();
  // Lowers the count only if start() raised it, and clears the flag so that it happens once.
  if (*counted_) {
    *counted_ = false;
    GameEventStream::setNumbersOfEnemyStream(-1);
  }
}

}  // namespace game
