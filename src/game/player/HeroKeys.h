// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Player 1's keys, as a newcomer reads them before the first bomb: on the first stage card
// after the menu and in every pause panel. While a game pad is in use its buttons are
// named too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

/// The keys on one line (on two when `narrow`); with `padInUse`, the pad's buttons after.
std::string heroKeysText(bool padInUse, bool narrow = false);

/// Keeps a label on heroKeysText, the pad's line coming and going with the pads.
class HeroKeysLabel : public engine::ComponentOf<HeroKeysLabel> {
 public:
  engine::ComponentRef<engine::Label> text;
  /// The keys in two lines, for a panel.
  bool narrow = false;

  void onEnable() override;
  void update() override;

 private:
  int pads_ = -1;
};

}  // namespace game
