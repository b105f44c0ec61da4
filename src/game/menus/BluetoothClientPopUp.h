// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The joining device's Bluetooth pop-up: makes sure the machine has an adapter, asks for it
// to be switched on when it is off (without waiting: the list shows what the adapter
// reports), and opens the scanning panel (BluetoothScanning).
//
// The main menu activates it and calls activeComponent() on every opening; its back
// button, Escape and pad B close it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/menus/BluetoothPopUpPanels.h"

namespace game {

class BluetoothScanning;

class BluetoothClientPopUp : public engine::ComponentOf<BluetoothClientPopUp>, public BluetoothPopUpPanels {
 public:
  /// The scanning panel's component (the panel itself is `scanning`).
  engine::ComponentRef<BluetoothScanning> scanningPanel;
  bool start_ = false;

  /// The set-up again, on a later opening.
  void activeComponent();
  void setUp();
  void Close();

  void start() override;
  void update() override;

 private:
  /// Still waiting to learn whether there is an adapter.
  bool checking_ = false;
  float sincePoll_ = 0.0f;
};

}  // namespace game
