/*
 * Measures a finger's offset from a stored centre and turns it into a knob position and a
 * direction for the hero. A touch runs setCenter, then drag for each move, then release; without
 * setCenter, drag would measure from the previous touch's centre.
 */
#include "game/player/joyStickControler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ScreenController.h"

namespace game {

JoyStickDirections joyStickControler::directionFor(float dx, float dy) {
  // (30, -10) has dx >= dy and a sum of 20, so RIGHT; (0, 0) meets both conditions and gives
  // BOTTOM.
  if (dx >= dy) return dx + dy <= 0.0f ? JoyStickDirections::BOTTOM : JoyStickDirections::RIGHT;
  return dx + dy <= 0.0f ? JoyStickDirections::LEFT : JoyStickDirections::TOP;
}

void joyStickControler::awake() {
  screenController = &ScreenController::getJoystickControll();
  pozycja = gameObject().getComponent<engine::RectTransform>();
}

void joyStickControler::setCenter(engine::Vec2 center) {
  startPosition = center;
  startX = center.x;
  startY = center.y;
}

void joyStickControler::drag(engine::Vec2 finger) {
  // Covers a drag that comes before awake has run.
  if (!screenController) screenController = &ScreenController::getJoystickControll();
  const float dx = finger.x - startX;
  const float dy = finger.y - startY;
  screenController->direction = directionFor(dx, dy);
  engine::Vec2 offset{dx, dy};
  // Only the knob is clamped: with promien 150, an offset of (300, 0) becomes (150, 0).
  if (offset.length() >= promien) offset = offset.normalized() * promien;
  transform().setPosition(engine::Vec2{startX, startY} + offset);
}

void joyStickControler::release(engine::Vec2 ringCenter) {
  if (!screenController) screenController = &ScreenController::getJoystickControll();
  recenter(ringCenter);
  screenController->direction = JoyStickDirections::STAND;
}

void joyStickControler::recenter(engine::Vec2 center) {
  if (pozycja) pozycja->setAnchoredPosition({0.0f, 0.0f});
  transform().setPosition(center);
}

}  // namespace game
