// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ScreenArrowsController.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/player/ScreenController.h"

namespace game {

namespace {
// Turns touches on the arrow buttons into the direction held by the scene's ScreenController and
// tints the arrow images to match. The arrows share that service: the last write to its direction
// wins, and its arrowsList lets one arrow whiten the others. A press greys just its own arrow, a
// drag whitens the whole list and then presses the arrow under the finger, and a release sets
// STAND and whitens the list. Tints can therefore be reset only after start() has filled the list.
constexpr engine::Color kPressed{0.4f, 0.4f, 0.4f, 0.5f};
constexpr engine::Color kReleased{1.0f, 1.0f, 1.0f, 0.5f};
}  // namespace

JoystickDirections ScreenArrowsController::directionOf(ArrowType type) {
  switch (type) {
    case ArrowType::UP:
      return JoystickDirections::TOP;
    case ArrowType::RIGHT:
      return JoystickDirections::RIGHT;
    case ArrowType::DOWN:
      return JoystickDirections::BOTTOM;
    case ArrowType::LEFT:
      return JoystickDirections::LEFT;
  }
  return JoystickDirections::STAND;
}

void ScreenArrowsController::awake() {
  screenController = &ScreenController::getJoystickController();
  image = gameObject().getComponent<engine::UiImage>();
}

// The first arrow to find the list empty adds the whole group, so of four siblings one fills it
// and three return at once. An arrow without a parent lists just itself.
void ScreenArrowsController::start() {
  auto& arrowsList = ScreenController::getJoystickController().arrowsList;
  if (!arrowsList.empty()) return;
  engine::GameObject* group = gameObject().parent();
  if (!group) {
    arrowsList.emplace_back(this);
    return;
  }
  for (auto& child : group->children())
    if (auto* arrow = child->getComponent<ScreenArrowsController>()) arrowsList.emplace_back(arrow);
}

// Destroying a single arrow empties the list for its siblings too; whitenAll() then does nothing
// until another arrow starts.
void ScreenArrowsController::onDestroy() { ScreenController::getJoystickController().arrowsList.clear(); }

void ScreenArrowsController::whitenAll() {
  for (auto& ref : ScreenController::getJoystickController().arrowsList)
    if (auto* arrow = ref.get(); arrow && arrow->image) arrow->image->color = kReleased;
}

void ScreenArrowsController::press() {
  ScreenController::getJoystickController().direction = directionOf(arrowType);
  if (image) image->color = kPressed;
}

void ScreenArrowsController::dragOver(engine::Vec2 screenPosition) {
  ScreenArrowsController* over = nullptr;
  // The raycast may hit an object below the arrow, so the search also climbs its parents.
  if (engine::GameObject* hit = engine::EventSystem::current().raycast(screenPosition))
    over = hit->getComponentInParent<ScreenArrowsController>();
  // Whitening has to come before press(), or the arrow just greyed would turn white again.
  whitenAll();
  if (over) {
    over->press();
  } else {
    ScreenController::getJoystickController().direction = JoystickDirections::STAND;
  }
}

void ScreenArrowsController::releaseAll() {
  ScreenController::getJoystickController().direction = JoystickDirections::STAND;
  whitenAll();
}

void ScreenArrowsController::onPointerDown(const engine::PointerEvent&) { press(); }
void ScreenArrowsController::onDrag(const engine::PointerEvent& e) { dragOver(e.position); }
void ScreenArrowsController::onPointerUp(const engine::PointerEvent&) { releaseAll(); }

}  // namespace game
