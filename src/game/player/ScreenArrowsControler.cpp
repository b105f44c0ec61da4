/*
 * Turns pointer events on the arrows into the direction held by the shared ScreenController. A
 * press or a drag ends in press(), which sets the direction and greys the arrow, while
 * releaseAll() goes back to STAND. The colours are reset through the static `arrowsList`, which
 * has to be filled by start() before whitenAll() can reach any arrow.
 */
#include "game/player/ScreenArrowsControler.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/player/ScreenController.h"

namespace game {

namespace {
constexpr engine::Color kPressed{0.4f, 0.4f, 0.4f, 0.5f};
constexpr engine::Color kReleased{1.0f, 1.0f, 1.0f, 0.5f};
}  // namespace

JoyStickDirections ScreenArrowsControler::directionOf(ArrowType type) {
  switch (type) {
    case ArrowType::UP:
      return JoyStickDirections::TOP;
    case ArrowType::RIGHT:
      return JoyStickDirections::RIGHT;
    case ArrowType::DOWN:
      return JoyStickDirections::BOTTOM;
    case ArrowType::LEFT:
      return JoyStickDirections::LEFT;
  }
  return JoyStickDirections::STAND;
}

void ScreenArrowsControler::awake() {
  screenController = &ScreenController::getJoystickControll();
  image = gameObject().getComponent<engine::UiImage>();
}

void ScreenArrowsControler::start() {
  // The first arrow to start collects itself and its siblings, so the later ones find the list
  // filled and leave it alone; without this check each arrow would be listed repeatedly.
  if (!arrowsList.empty()) return;
  engine::GameObject* group = gameObject().parent();
  if (!group) {
    arrowsList.emplace_back(this);
    return;
  }
  for (auto& child : group->children())
    if (auto* arrow = child->getComponent<ScreenArrowsControler>()) arrowsList.emplace_back(arrow);
}

// Destroying one arrow empties the list for the whole group; it stays empty until some arrow's
// start() runs again.
void ScreenArrowsControler::onDestroy() { arrowsList.clear(); }

void ScreenArrowsControler::whitenAll() {
  for (auto& ref : arrowsList)
    if (auto* arrow = ref.get(); arrow && arrow->image) arrow->image->color = kReleased;
}

void ScreenArrowsControler::press() {
  ScreenController::getJoystickControll().direction = directionOf(arrowType);
  if (image) image->color = kPressed;
}

void ScreenArrowsControler::dragOver(engine::Vec2 screenPosition) {
  ScreenArrowsControler* over = nullptr;
  // The search goes up through the parents, so a hit on a child of an arrow still counts as that
  // arrow.
  if (engine::GameObject* hit = engine::EventSystem::current().raycast(screenPosition))
    over = hit->getComponentInParent<ScreenArrowsControler>();
  // Whitening has to come before press(), or the arrow under the finger would lose its grey at
  // once.
  whitenAll();
  if (over) {
    over->press();
  } else {
    ScreenController::getJoystickControll().direction = JoyStickDirections::STAND;
  }
}

void ScreenArrowsControler::releaseAll() {
  ScreenController::getJoystickControll().direction = JoyStickDirections::STAND;
  whitenAll();
}

void ScreenArrowsControler::onPointerDown(const engine::PointerEvent&) { press(); }
void ScreenArrowsControler::onDrag(const engine::PointerEvent& e) { dragOver(e.position); }
void ScreenArrowsControler::onPointerUp(const engine::PointerEvent&) { releaseAll(); }

}  // namespace game
