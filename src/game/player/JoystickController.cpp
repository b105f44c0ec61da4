// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/JoystickController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiPlacement.h"
#include "game/player/ScreenController.h"

namespace game {

// Turns the finger's offset from the stored centre into one of four directions and moves the knob
// along. setCenter must come before drag, which measures from that centre; release puts the knob
// back and reports STAND. An offset of (3, 1) gives RIGHT, and (0, 0) gives BOTTOM.
JoystickDirections JoystickController::directionFor(float dx, float dy) {
  if (dx >= dy) return dx + dy <= 0.0f ? JoystickDirections::BOTTOM : JoystickDirections::RIGHT;
  return dx + dy <= 0.0f ? JoystickDirections::LEFT : JoystickDirections::TOP;
}

void JoystickController::awake() {
  screenController = &ScreenController::getJoystickController();
  position = gameObject().getComponent<engine::UiPlacement>();
}

void JoystickController::setCenter(engine::Vec2 center) {
  startPosition = center;
  startX = center.x;
  startY = center.y;
}

void JoystickController::drag(engine::Vec2 finger) {
  if (!screenController) screenController = &ScreenController::getJoystickController();
  const float dx = finger.x - startX;
  const float dy = finger.y - startY;
  screenController->direction = directionFor(dx, dy);
  engine::Vec2 offset{dx, dy};
  // Only the knob is held back: with radius 150, a finger 200 to the right leaves it at 150, the
  // direction having been taken from the full offset.
  if (offset.length() >= radius) offset = offset.normalized() * radius;
  transform().setPosition(engine::Vec2{startX, startY} + offset);
}

void JoystickController::release(engine::Vec2 ringCenter) {
  if (!screenController) screenController = &ScreenController::getJoystickController();
  recenter(ringCenter);
  screenController->direction = JoystickDirections::STAND;
}

void JoystickController::recenter(engine::Vec2 center) {
  // Without a UiPlacement on the object, only the world position is set.
  if (position) position->setAnchoredPosition({0.0f, 0.0f});
  transform().setPosition(center);
}

}  // namespace game
