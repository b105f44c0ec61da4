// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothPopUpPanels.h"

#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/multiplayer/BluetoothUtilities.h"

namespace game {

// Switches a pop-up between its message area and its side's panel through references that are
// looked up on every call, so a missing part is skipped. Showing a message does not hide the
// side's panel; callers do that first. Leaving out the hint clears the previous one.
void BluetoothPopUpPanels::showInfo(const std::string& text, const std::string& hint) {
  if (auto* panel = info.get()) panel->setActive(true);
  if (auto* label = infoText.get()) label->text = text;
  if (auto* label = infoHint.get()) label->text = hint;
}

// Hides the message first, so the two areas are not left showing together.
void BluetoothPopUpPanels::showPanel() {
  if (auto* panel = info.get()) panel->setActive(false);
  if (auto* panel = scanning.get()) panel->setActive(true);
}

void BluetoothPopUpPanels::hidePanels() {
  if (auto* panel = info.get()) panel->setActive(false);
  if (auto* panel = scanning.get()) panel->setActive(false);
}

void BluetoothPopUpPanels::showNoAdapter(const char* role) {
  // The hint joins the adapter's own reason and the local-play advice with a space.
  showInfo(bluetooth_lobby::kNoAdapter,
           BluetoothUtilities::getInstance().missingReason() + " " + bluetooth_lobby::kLocalHint);
  traceAdapter(role, "absent");
}

// The backend kind is read at the time of the call, so callers supply only role and state.
void BluetoothPopUpPanels::traceAdapter(const char* role, const char* state) {
  engine::Trace::event(
      "bluetooth_adapter",
      {{"role", role}, {"state", state}, {"backend", BluetoothUtilities::getInstance().backendKind()}});
}

}  // namespace game
