// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/PrefabDevice.h"

#include "engine/ui/Label.h"

namespace game {

// Links a device entry to two event streams: a click or submit publishes its id, and state reports
// carrying that same index recolour and relabel it. While an attempt is connecting, pressing and
// releasing leave the label's colour alone; a refusal lifts that.
void PrefabDevice::start() {
  if (!text.get()) text = gameObject().getComponentInChildren<engine::Label>();
  if (auto* label = text.get()) deviceName = label->text;
  // The callback holds a reference instead of `this`, so a report that arrives after the entry is
  // gone finds null and is dropped.
  engine::ComponentRef<PrefabDevice> self(this);
  *subscribe_ = BluetoothEvent::bluetoothSate().asObservable().observeOnMainThread().subscribe(
      [self](const BluetoothClientStateInfo& info) {
        auto* entry = self.get();
        if (entry && info.deviceIndex == entry->id) entry->setState(info.state);
      });
}

void PrefabDevice::onDestroy() { subscribe_->dispose(); }

void PrefabDevice::onPointerDown(const engine::PointerEvent& e) {
  Button::onPointerDown(e);
  if (isConnecting) return;
  if (auto* label = text.get()) label->color = kPressed;
}

void PrefabDevice::onPointerUp(const engine::PointerEvent& e) {
  Button::onPointerUp(e);
  if (isConnecting) return;
  if (auto* label = text.get()) label->color = baseColor;
}

void PrefabDevice::onPointerClick(const engine::PointerEvent&) {
  if (isInteractable()) click();
}

void PrefabDevice::onSubmit() {
  if (isInteractable()) click();
}

void PrefabDevice::click() { BluetoothEvent::selectedDevice().publish(id); }

void PrefabDevice::setState(BluetoothClientState state) {
  auto* label = text.get();
  switch (state) {
    case BluetoothClientState::CONNECTING:
      isConnecting = true;
      baseColor = kConnecting;
      if (label) {
        label->color = kConnecting;
        // Built from the stored name, not the current label, so prefixes never pile up: "Phone"
        // goes to "Connecting Phone", then "Refused Phone".
        label->text = "Connecting " + deviceName;
      }
      break;
    case BluetoothClientState::REFUSED:
      // Later releases restore this colour, so a refused entry stays marked after another press.
      baseColor = kRefused;
      if (label) {
        label->color = kRefused;
        label->text = "Refused " + deviceName;
      }
      isConnecting = false;
      break;
    case BluetoothClientState::WAITING:
    case BluetoothClientState::CONNECTED:
      break;
  }
}

}  // namespace game
