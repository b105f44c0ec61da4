// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame every pop-up of the menu is built in: the dimmed screen behind it, and its way
// back, a button the pointer presses and the keys take (Escape, pad B) through the panel's
// navigator.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "game/ui/ScreenKit.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game::screen {

/// The screen dimmed behind a panel, which also keeps pointers off the menu under it;
/// inactive at once, so that nothing of the panel runs before the player opens it.
engine::GameObject& dimmedRoot(engine::Scene& scene, engine::GameObject& canvas, const std::string& name);

/// How a panel's way-back button looks: a dark "Back" unless told otherwise.
struct BackButton {
  engine::Vec2 position;
  engine::Vec2 size;
  std::string text = "Back";
  engine::Color colour = kButtonDark;
  float fontSize = 26.0f;
};

/// The way back of the panel under `root`: the button `look` under `parent`, and the
/// panel's navigator on `root` (keys start on `firstSelected`, else on its first button),
/// both calling `back`.
engine::Button& addWayBack(engine::Scene& scene, engine::GameObject& root, engine::GameObject& parent,
                           const BackButton& look, const std::function<void()>& back,
                           engine::ObjectRef firstSelected = {});

/// A callback that calls `method` on the component `ref` while it lives.
template <class T>
std::function<void()> callOn(engine::ComponentRef<T> ref, void (T::*method)()) {
  return [ref, method] {
    if (T* c = ref.get()) (c->*method)();
  };
}

}  // namespace game::screen
