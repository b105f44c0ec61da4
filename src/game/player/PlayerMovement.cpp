// SPDX-License-Identifier: GPL-3.0-or-later
// The hero's walk: the heading and its sensors, the velocity, sliding round corners and the
// grid steps the path finding listens to.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/GridStep.h"
#include "game/player/Player.h"
#include "game/streams/GameEventStream.h"

namespace game {

// Turns the input into a pose, a direction and a sensor position. Vertical input wins when both
// axes are held, and only full deflection counts: a value such as 0.5 leaves the previous heading
// in place.
void Player::updateHeading() {
  if (!animator) return;
  auto show = [this](bool back, bool front, bool side) {
    animator->setBool("isBack", back);
    animator->setBool("isFront", front);
    animator->setBool("isSide", side);
  };
  const engine::Vec2 body = boxCollider ? boxCollider->size() : engine::Vec2{0.8f, 0.8f};
  if (vertical == 1.0f) {
    direction = Directions::UP;
    show(true, false, false);
    // Moves the pair from below the body to above it. A body 0.8 high and sensors 0.05 thick give
    // 0.8 + 3 * 0.05 = 0.95, which leaves the same gap of 0.05 on either side.
    if (verticalColliders_Object && verticalColliders[0]) {
      auto p = verticalColliders_Object->transform().localPosition();
      verticalColliders_Object->transform().setLocalPosition(
          {p.x, body.y + 3.0f * verticalColliders[0]->size().y});
    }
  } else if (vertical == -1.0f) {
    direction = Directions::DOWN;
    show(false, true, false);
    if (verticalColliders_Object) {
      auto p = verticalColliders_Object->transform().localPosition();
      verticalColliders_Object->transform().setLocalPosition({p.x, 0.0f});
    }
  } else if (std::abs(horizontal) == 1.0f) {
    show(false, false, true);
    // The side comes from flipX, which fixedUpdate sets from the horizontal input, so sensors and
    // direction follow the side the sprite shows.
    const bool facingLeft = spriteRenderer && spriteRenderer->flipX;
    direction = facingLeft ? Directions::LEFT : Directions::RIGHT;
    if (horizontalColliders_Object && horizontalColliders[0]) {
      auto p = horizontalColliders_Object->transform().localPosition();
      const float x = facingLeft ? 0.0f : body.x + 3.0f * horizontalColliders[0]->size().x;
      horizontalColliders_Object->transform().setLocalPosition({x, p.y});
    }
  }
}

// Drives the body along the pose chosen by updateHeading, then lets checkPlayerStuck replace part
// of that velocity to slide round a corner.
void Player::fixedUpdate() {
  if (!isTheMainPlayer || !canAct() || !animator || !rgb) return;
  if (std::abs(horizontal) == 1.0f || std::abs(vertical) == 1.0f) {
    animator->setBool("isRunning", true);
    if (spriteRenderer) spriteRenderer->flipX = horizontal == -1.0f;
    // During a slide the velocity is not rewritten here, as that would wipe out the sideways part
    // set by checkPlayerStuck.
    if (!isPlayerSlide) {
      if (animator->getBool("isFront"))
        rgb->setVelocity({0.0f, -speed});
      else if (animator->getBool("isBack"))
        rgb->setVelocity({0.0f, speed});
      else
        rgb->setVelocity({horizontal * speed, 0.0f});
    }
    if (checkPlayerStuck()) {
      isPlayerSlide = true;
      isGoBackFromWalls = false;
    } else {
      isPlayerSlide = false;
      // On the first step after a slide, the velocity still holds the sideways part, since the
      // block above was skipped. Stopping once removes it, and the next step sets the normal walk
      // again.
      if (!isGoBackFromWalls) {
        rgb->setVelocity({0.0f, 0.0f});
        isGoBackFromWalls = true;
      }
    }
  } else {
    animator->setBool("isRunning", false);
    rgb->setVelocity({0.0f, 0.0f});
    direction = Directions::NO_MOVEMENT;
  }
  // Without this, a hero that stopped in the middle of a slide would start again with the flag set
  // and skip its first walking velocity.
  if (!animator->getBool("isRunning")) isPlayerSlide = false;
}

// Queries the sensor's area directly, so the collider need not be enabled. It uses the hero's
// current contactFilter, so the mask set for a fresh bomb applies here too. A missing sensor or
// scene counts as free.
bool Player::IsCollision(engine::BoxCollider* sensor) {
  if (!sensor || !scene()) return false;
  auto& t = sensor->transform();
  const engine::Vec2 centre = t.transformPoint(sensor->offset());
  results.fill(nullptr);
  auto& world = engine::PhysicsWorld::of(*scene());
  return world.overlapBox(centre, sensor->worldSize(), t.rotation(), contactFilter, results) > 0;
}

// Slides only when exactly one of the two front sensors is blocked, towards the free side. With
// speed 3 and only the upper one blocked, the vertical velocity becomes -3; with both blocked it
// is a flat obstacle and nothing changes.
bool Player::checkPlayerStuck() {
  if (!animator || !rgb) return false;
  const engine::Vec2 v = rgb->velocity();
  if (animator->getBool("isSide")) {
    const bool upper = IsCollision(horizontalColliders[0]);
    const bool bottom = IsCollision(horizontalColliders[1]);
    if (upper != bottom) {
      rgb->setVelocity({v.x, upper ? -speed : speed});
      return true;
    }
  } else if (animator->getBool("isFront") || animator->getBool("isBack")) {
    const bool left = IsCollision(verticalColliders[0]);
    const bool right = IsCollision(verticalColliders[1]);
    if (left != right) {
      rgb->setVelocity({left ? speed : -speed, v.y});
      return true;
    }
  }
  return false;
}

void Player::CheckStep() {
  // From the body's cell, not the origin's: the origin stands above the body, and measured
  // from there a step up came early and one cell down never came at all.
  if (!grid::hasPassedCell(bodyPosition(), lastPos, static_cast<int>(direction),
                           DISTANCE_TO_CHANGE_DIRECTION))
    return;
  // Storing the cell's centre instead of the exact position means the next step is measured from
  // the grid, without carrying over how far into the cell the hero was.
  lastPos = grid::cellCentre(bodyPosition());
  GameEventStream::setMapChangedStream();
  if (playerNumber == 1)
    GameEventStream::setPlayer1DirectionStream(direction);
  else
    GameEventStream::setPlayer2DirectionStream(direction);
}

}  // namespace game
