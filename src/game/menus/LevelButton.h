// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One level button of level select, named "<word> S-L". A passed level shows
// the broken block in white, its label coloured by the difficulty it was passed
// on; the furthest level reached shows the whole block in white; the rest stay
// grey.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class LevelButton : public engine::ComponentOf<LevelButton> {
 public:
  static constexpr engine::Color kLocked{0.4f, 0.4f, 0.4f, 1.0f};
  static constexpr engine::Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kHard{0.5f, 0.0f, 0.0546f, 1.0f};
  static constexpr engine::Color kEasy{0.0f, 1.0f, 0.125f, 1.0f};

  std::int32_t stage = 1;
  std::int32_t level = 1;
  std::int32_t actualStage = 1;
  std::int32_t actualLevel = 1;
  std::shared_ptr<const engine::Sprite> m_default;
  std::shared_ptr<const engine::Sprite> passed;
  engine::ComponentRef<engine::UiImage> image;
  engine::ComponentRef<engine::Label> text;
  std::string buttonLevel;

  /// Shows the state for the progress in MenuLevels (read from the record when
  /// needed).
  void refresh();
  void start() override;
};

}  // namespace game
