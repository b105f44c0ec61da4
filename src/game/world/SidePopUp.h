// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The side pop-up through which the level world shows short notices ("Saved", "+1 Coin",
// the name of a power-up taken). The pop-up panel itself belongs to the campaign flow's
// scene controller (SceneController.DisplaySidePopUp), which installs `handler` when it
// starts and clears it when it goes. Without a handler a notice is only logged, so the
// world works the same in scenes that have no panel (and in headless tests).
#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// Picture shown beside a side pop-up's text.
enum class ToastImage : std::int32_t { NONE = 0, COIN = 1 };

class SidePopUp {
 public:
  using Handler = std::function<void(const std::string& text, int milliseconds, ToastImage image)>;

  /// Shows `text` for `milliseconds` through the installed handler. Main thread only.
  static void show(const std::string& text, int milliseconds = 1000, ToastImage image = ToastImage::NONE);

  /// Installed by the scene controller; empty when no panel exists.
  static inline Handler handler;
};

}  // namespace game
