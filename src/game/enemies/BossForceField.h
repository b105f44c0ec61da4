// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shield some bosses carry: a child object named "Force Field" whose being active is
// the shield being up (blasts do not hit the boss meanwhile). Its picture and animation are
// the child's own; switching it on or off shows or hides them.
#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

inline constexpr std::string_view kForceFieldChild = "Force Field";

/// The boss's "Force Field" child, or an empty reference.
inline engine::ObjectRef findForceField(engine::GameObject& boss) {
  engine::GameObject* child = boss.findChild(kForceFieldChild);
  return child ? engine::ObjectRef(child) : engine::ObjectRef{};
}

inline bool isForceFieldActive(const engine::ObjectRef& field) {
  engine::GameObject* o = field.get();
  return o && o->activeSelf();
}

/// Shows or hides the field; true when that changed it.
inline bool setForceFieldActive(const engine::ObjectRef& field, bool active) {
  engine::GameObject* o = field.get();
  if (!o || o->activeSelf() == active) return false;
  o->setActive(active);
  return true;
}

}  // namespace game
