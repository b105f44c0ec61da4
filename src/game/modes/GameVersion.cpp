// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/GameVersion.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

// The version is read here alone, so bumping it rebuilds one file.
const char* versionText() { return DETONAUT_VERSION; }

void GameVersion::start() {
  if (!text) text = gameObject().getComponent<engine::Label>();
  if (text) text->text = versionText();
}

}  // namespace game
