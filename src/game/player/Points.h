// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number shown for a second where an enemy died: the score it earned. The
// end-of-animation hook instantiates the "Points" template at the dead enemy and sets
// `points`; the pop-up removes itself after `displayTime`.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class Points : public engine::ComponentOf<Points> {
 public:
  /// The label of the child "Canvas/Text" (found when the pop-up starts).
  engine::Label* text = nullptr;
  std::int32_t points = 0;
  float displayTime = 1.0f;
  float countTime = 0.0f;

  void start() override;
  void update() override;
};

}  // namespace game
