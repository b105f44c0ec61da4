// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short notice at the bottom of the menu ("Survival is not built yet"): shown
// for a few seconds, then faded out. Anything in the menu can ask for one; in a
// scene without the notice label the request goes to the level's side pop-up. The scene
// holds which notice is its own (a service).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class MenuNotice : public engine::ComponentOf<MenuNotice> {
 public:
  /// Seconds a notice stays before it fades (over the last half second).
  float showSeconds = 2.5f;
  engine::ComponentRef<engine::Label> text;
  engine::ComponentRef<engine::UiImage> background;

  /// Shows `message` in the running scene's notice.
  static void show(const std::string& message);
  /// The last message shown in the running scene (tests read it).
  static const std::string& lastMessage();

  void display(const std::string& message);
  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  float left_ = 0.0f;
  void setAlpha(float alpha);
};

}  // namespace game
