// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host's Bluetooth pop-up: makes sure the machine has an adapter and that it is on,
// then opens the waiting panel (BluetoothServerWaiting). Without an adapter it says so and
// stays as it is until closed; with the adapter off it asks for it to be switched on and
// checks every 50 ms.
//
// The main menu activates it after a save slot was chosen; its back button, Escape and
// pad B close it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/menus/BluetoothPopUpPanels.h"

namespace game {

class BluetoothServerWaiting;

class BluetoothServerPopUp : public engine::ComponentOf<BluetoothServerPopUp>, public BluetoothPopUpPanels {
 public:
  /// The waiting panel's component (the panel itself is `scanning`).
  engine::ComponentRef<BluetoothServerWaiting> waitingPanel;
  /// Checking the adapter every 50 ms.
  bool waiting = false;
  bool run = false;

  void setUp();
  void Close();

  void start() override;
  void update() override;

 private:
  void decide();
  float sincePoll_ = 0.0f;
  float sinceAsked_ = 0.0f;
  bool asked_ = false;
};

}  // namespace game
