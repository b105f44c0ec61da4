// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/DynamicPopUpPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/ui/GameSavePopUp.h"

namespace game {

// Manages a fixed column of toast slots. freeSlot finds the lowest index whose reference is empty
// or whose toast is destroyed, and AddDynamicPopUp clones the template into it, fills in picture,
// text and times, and stores the toast so the slot counts as taken. Nothing here empties a slot,
// and toasts never move up, so a new one can appear above older ones.
std::int32_t DynamicPopUpPanel::freeSlot() const {
  for (int i = 0; i < kSlots; ++i) {
    engine::GameObject* toast = popUps[static_cast<std::size_t>(i)].get();
    if (!toast || toast->isDestroyed()) return i;
  }
  return -1;
}

void DynamicPopUpPanel::AddDynamicPopUp(const std::string& text, std::int32_t displayTimeInMillisecond,
                                        std::int32_t transitionTimeInMillisecond,
                                        std::int32_t disappearTimeInMillisecond,
                                        std::shared_ptr<const engine::Sprite> sprite) {
  actualPos = freeSlot();
  engine::GameObject* prototype = dynamicPopUp.get();
  if (actualPos < 0 || !prototype || !scene()) {
    actualPos = -1;
    return;
  }

  engine::GameObject& toast = scene()->instantiate(*prototype, &gameObject());
  // These raw pointers describe the newest toast only and may dangle once it has destroyed itself.
  rect = toast.getComponent<engine::UiPlacement>();
  img = toast.getComponent<engine::UiImage>();
  imageInToast = nullptr;
  if (engine::GameObject* icon = toast.findChild("Image"))
    imageInToast = icon->getComponent<engine::UiImage>();
  if (sprite && imageInToast) {
    imageInToast->gameObject().setActive(true);
    imageInToast->sprite = std::move(sprite);
    imageInToast->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (img) img->color = kIconToastColor;
  } else if (imageInToast) {
    imageInToast->gameObject().setActive(false);
  }

  if (rect) {
    const float height = rect->size().y;
    // With a height of 60 and a padding of 20, slot 0 sits at -10 and slot 2 at -170.
    rect->setAnchoredPosition({0.0f, -(height + padding) * static_cast<float>(actualPos) - 10.0f});
  }
  toast.transform().setLocalScale({1.0f, 1.0f});

  if (auto* popUp = toast.getComponent<GameSavePopUp>()) {
    // The toast's start() turns these into its label and speeds, so they must be set before it
    // runs.
    popUp->text = text;
    popUp->transitionTimeInMillisecond = transitionTimeInMillisecond;
    popUp->displayTimeInMillisecond = displayTimeInMillisecond;
    popUp->disappearTimeInMillisecond = disappearTimeInMillisecond;
  }
  popUps[static_cast<std::size_t>(actualPos)] = &toast;
}

}  // namespace game
