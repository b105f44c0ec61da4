// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/HeroKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Label.h"

namespace game {

std::string heroKeysText(bool padInUse, bool narrow) {
  // The keys Player reads (arrows or WASD, Space, Z) and the scene controllers' back key.
  const char* gap = narrow ? "\n" : "    ";
  std::string text =
      std::string("Move: arrow keys or W A S D") + gap + "Bomb: Space    Fire: Z    Pause: Esc";
  if (padInUse)
    text += std::string("\nPad: stick or d-pad to move") + gap + "A: bomb    B: fire    Start: pause";
  return text;
}

void HeroKeysLabel::onEnable() {
  pads_ = -1;
  update();
}

void HeroKeysLabel::update() {
  const int pads = engine::Input::padCount();
  if (pads == pads_) return;
  pads_ = pads;
  if (auto* l = text.get()) l->text = heroKeysText(pads > 0, narrow);
}

}  // namespace game
