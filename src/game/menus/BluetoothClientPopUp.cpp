// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothClientPopUp.h"

#include "engine/core/Time.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/BluetoothScanning.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"

namespace game {

namespace lobby = bluetooth_lobby;

// Leads the joining side from the adapter check to the device list. On the first opening start()
// does the set-up, and start_ makes an earlier activeComponent() do nothing, so it runs once;
// later openings go through activeComponent(). While the adapter is still being looked for,
// update() polls and enters setUp() again once the answer is known.
void BluetoothClientPopUp::start() {
  if (!start_) setUp();
}

void BluetoothClientPopUp::activeComponent() {
  if (start_) setUp();
}

void BluetoothClientPopUp::setUp() {
  start_ = true;
  BluetoothUtilities& bt = BluetoothUtilities::getInstance();
  // Refreshed on every pass, so the set-up that follows a finished check also ends the polling.
  checking_ = bt.isChecking();
  if (checking_) {
    // showInfo() leaves the side's panel alone, so it has to be hidden here first.
    if (auto* panel = scanning.get()) panel->setActive(false);
    showInfo(lobby::kChecking);
    return;
  }
  if (!bt.deviceHaveBluetooth()) {
    if (auto* panel = scanning.get()) panel->setActive(false);
    showNoAdapter("client");
    return;
  }
  if (!bt.isEnabled()) {
    // Not waited for: the scanning panel opens below in the same call.
    bt.enableBluetooth();
    traceAdapter("client", "off");
  }
  showPanel();
}

void BluetoothClientPopUp::update() {
  if (!checking_) return;
  sincePoll_ += engine::Time::deltaTime();
  if (sincePoll_ < lobby::kPollSeconds) return;
  sincePoll_ = 0.0f;
  if (!BluetoothUtilities::getInstance().isChecking()) setUp();
}

void BluetoothClientPopUp::Close() {
  if (auto* s = scanningPanel.get()) s->Close();
  hidePanels();
  // Stops the polling, so no late answer can bring the panels back after closing.
  checking_ = false;
  MultiplayerBluetoothClient::Disconnect();
  gameObject().setActive(false);
  if (auto* controls = screenController.get()) controls->setActive(true);
}

}  // namespace game
