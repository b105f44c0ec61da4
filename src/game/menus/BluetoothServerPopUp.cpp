// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothServerPopUp.h"

#include "engine/core/Time.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/BluetoothServerWaiting.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"

namespace game {

namespace lobby = bluetooth_lobby;

void BluetoothServerPopUp::start() {
  if (!run) setUp();
}

void BluetoothServerPopUp::setUp() {
  run = true;
  // Each opening may ask once for the adapter to be switched on, with its own patience count.
  asked_ = false;
  sinceAsked_ = 0.0f;
  if (auto* panel = scanning.get()) panel->setActive(false);
  decide();
}

// Where the adapter stands decides what the pop-up shows; called at set-up and at each poll.
void BluetoothServerPopUp::decide() {
  BluetoothUtilities& bt = BluetoothUtilities::getInstance();
  // While the check is still running, the adapter is not judged absent or off; the next poll asks
  // again.
  if (bt.isChecking()) {
    showInfo(lobby::kChecking);
    waiting = true;
    return;
  }
  if (!bt.deviceHaveBluetooth()) {
    showNoAdapter("host");
    // Ends the polling, so this message stays until Close() clears run and a later opening decides
    // afresh.
    waiting = false;
    return;
  }
  if (!bt.isEnabled()) {
    // The request is made on the first poll that finds the adapter off. Later polls leave its
    // message standing until the patience has run out, then show the other one, and go on polling
    // either way.
    if (!asked_) {
      bt.enableBluetooth();
      asked_ = true;
      showInfo(lobby::kSwitchingOn);
      traceAdapter("host", "off");
    } else if (sinceAsked_ > lobby::kSwitchOnPatience) {
      showInfo(lobby::kStillOff);
    }
    waiting = true;
    return;
  }
  waiting = false;
  showPanel();
}

void BluetoothServerPopUp::update() {
  if (!run) setUp();
  if (!waiting) return;
  const float dt = engine::Time::deltaTime();
  sincePoll_ += dt;
  // Counts from the request, not from the opening, so time spent checking does not use up the
  // patience.
  if (asked_) sinceAsked_ += dt;
  if (sincePoll_ < lobby::kPollSeconds) return;
  sincePoll_ = 0.0f;
  decide();
}

void BluetoothServerPopUp::Close() {
  hidePanels();
  // Lets the next activation run setUp() again.
  run = false;
  waiting = false;
  if (auto* w = waitingPanel.get()) w->cleanUp();
  MultiplayerBluetoothServer::Disconnect();
  gameObject().setActive(false);
  if (auto* controls = screenController.get()) controls->setActive(true);
}

}  // namespace game
