// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/Points.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace game {

// The number is written to the label once, so `points` must be set before this runs; without a
// "Canvas/Text" label the pop-up still times out.
void Points::start() {
  engine::GameObject* label = gameObject().find("Canvas/Text");
  text = label ? label->getComponent<engine::Label>() : nullptr;
  if (text) text->text = std::to_string(points);
}

void Points::update() {
  countTime += engine::Time::deltaTime();
  if (countTime > displayTime && scene()) scene()->destroy(gameObject());
}

}  // namespace game
