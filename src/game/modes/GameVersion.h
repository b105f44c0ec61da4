// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the app's version string in a label (the menu's corner), exactly as the build
// reports it.
#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

/// The app's version text ("0.1.0").
const char* versionText();

class GameVersion : public engine::ComponentOf<GameVersion> {
 public:
  /// The label it writes into; found on its own object when unset.
  engine::Label* text = nullptr;

  void start() override;
};

}  // namespace game
