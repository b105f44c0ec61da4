// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuNotice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/SidePopUp.h"

namespace game {

namespace {
engine::ComponentRef<MenuNotice>& current() {
  static engine::ComponentRef<MenuNotice> notice;
  return notice;
}
std::string& last() {
  static std::string message;
  return message;
}
}  // namespace

void MenuNotice::show(const std::string& message) {
  last() = message;
  engine::log::info("menu notice: " + message);
  if (auto* notice = current().get()) {
    notice->display(message);
    return;
  }
  SidePopUp::show(message, 2500);
}

const std::string& MenuNotice::lastMessage() { return last(); }

void MenuNotice::awake() {
  current() = this;
  setAlpha(0.0f);
}

void MenuNotice::onDestroy() {
  if (current().get() == this) current() = nullptr;
}

void MenuNotice::display(const std::string& message) {
  if (auto* label = text.get()) label->text = message;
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
  setAlpha(std::clamp(left_ / 0.5f, 0.0f, 1.0f));
}

}  // namespace game
