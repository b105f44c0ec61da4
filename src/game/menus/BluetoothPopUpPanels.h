// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both Bluetooth pop-ups (the host's and the joining device's) switch between: a
// message area, a line and a hint under it, while the adapter is looked for, missing or
// off; and the side's own panel (the host's waiting panel, the joining device's device
// list) once it is on.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Label;
}

namespace game {

struct BluetoothPopUpPanels {
  /// The message panel and its two lines (the message, and a hint under it).
  engine::ObjectRef info;
  engine::ComponentRef<engine::Label> infoText, infoHint;
  /// The side's own panel.
  engine::ObjectRef scanning;
  /// The main menu's on-screen controls, shown again on close.
  engine::ObjectRef screenController;

  void showInfo(const std::string& text, const std::string& hint = {});
  /// The side's panel instead of the message.
  void showPanel();
  /// Neither the message nor the side's panel.
  void hidePanels();
  /// What a pop-up without an adapter says, and traces for `role` ("host", "client").
  void showNoAdapter(const char* role);
  /// Writes "bluetooth_adapter" {role, state, backend} to the trace.
  static void traceAdapter(const char* role, const char* state);
};

}  // namespace game
