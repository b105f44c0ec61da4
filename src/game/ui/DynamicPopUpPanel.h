// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stack of side toasts of a level ("Saved", a power-up's name, coins won, the level's
// password): five slots under each other; a request finding every slot taken is dropped.
// Requests come through the scene's side pop-ups (SidePopUp.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
class UiPlacement;
class UiImage;
}  // namespace engine

namespace game {

class DynamicPopUpPanel : public engine::ComponentOf<DynamicPopUpPanel> {
 public:
  static constexpr int kSlots = 5;
  /// Background of a toast that carries a picture (coins): orange.
  static constexpr engine::Color kIconToastColor{1.0f, 0.6627451f, 0.0f, 1.0f};

  /// A slot is free when empty or when its toast has been destroyed.
  std::array<engine::ObjectRef, kSlots> popUps;
  /// Toast template: a UiPlacement with a UiImage background, a GameSavePopUp, an
  /// Animator, and the children "Image" (icon) and "Text" (label).
  engine::ObjectRef dynamicPopUp;
  float padding = 20.0f;
  std::int32_t actualPos = -1;
  // The toast being made.
  engine::UiPlacement* rect = nullptr;
  engine::UiImage* img = nullptr;
  engine::UiImage* imageInToast = nullptr;

  /// Shows `text` in the first free slot for `displayTimeInMillisecond`, after
  /// `transitionTimeInMillisecond` to appear and before `disappearTimeInMillisecond` to go.
  /// With `sprite`, the toast shows it and turns orange.
  void AddDynamicPopUp(const std::string& text, std::int32_t displayTimeInMillisecond = 1000,
                       std::int32_t transitionTimeInMillisecond = 1000,
                       std::int32_t disappearTimeInMillisecond = 1000,
                       std::shared_ptr<const engine::Sprite> sprite = nullptr);

  /// Index of the first free slot, or -1.
  std::int32_t freeSlot() const;
};

}  // namespace game
