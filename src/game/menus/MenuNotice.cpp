// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuNotice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneService.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/SidePopUp.h"

namespace game {

namespace {

// A scene's notice label, and the last message shown in the scene.
struct SceneNotice : engine::SceneService {
  explicit SceneNotice(engine::Scene&) {}
  engine::ComponentRef<MenuNotice> notice;
  std::string last;
};

// Each scene has its own entry, so lastMessage() does not carry over from one scene to the next.
SceneNotice& running() { return engine::SceneManager::activeScene().service<SceneNotice>(); }

}  // namespace

// The message is recorded and logged before a way to show it is chosen, so lastMessage() holds it
// even when the pop-up stands in for a missing label.
void MenuNotice::show(const std::string& message) {
  SceneNotice& shown = running();
  shown.last = message;
  engine::log::info("menu notice: " + message);
  if (auto* notice = shown.notice.get()) {
    notice->display(message);
    return;
  }
  SidePopUp::show(message, 2500);
}

const std::string& MenuNotice::lastMessage() { return running().last; }

void MenuNotice::awake() {
  if (engine::Scene* s = scene()) s->service<SceneNotice>().notice = this;
  setAlpha(0.0f);
}

// Clears the entry only if it still points here, so a notice registered later is kept.
void MenuNotice::onDestroy() {
  engine::Scene* s = scene();
  if (SceneNotice* shown = s ? s->findService<SceneNotice>() : nullptr; shown && shown->notice.get() == this)
    shown->notice = nullptr;
}

void MenuNotice::display(const std::string& message) {
  if (auto* label = text.get()) label->text = message;
  // Restarts the countdown, so a new message during a fade is shown at full strength again.
  left_ = showSeconds;
  setAlpha(1.0f);
}

void MenuNotice::setAlpha(float alpha) {
  if (auto* label = text.get()) label->color.a = alpha;
  if (auto* img = background.get()) img->color.a = 0.78f * alpha;
}

void MenuNotice::update() {
  if (left_ <= 0.0f) return;
  left_ -= engine::Time::deltaTime();
  // Full until the last half second, then fading: 0.25 s left gives 0.5. The frame that passes
  // zero is clamped to 0, and later ones return early.
  setAlpha(std::clamp(left_ / 0.5f, 0.0f, 1.0f));
}

}  // namespace game
