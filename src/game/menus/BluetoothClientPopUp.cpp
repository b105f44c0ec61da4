#include "game/menus/BluetoothClientPopUp.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/BlurtoothScanning.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"

namespace game {

namespace lobby = bluetooth_lobby;

void BluetoothClientPopUp::start() {
  if (!start_) setUp();
}

void BluetoothClientPopUp::activeComponent() {
  if (start_) setUp();
}

void BluetoothClientPopUp::setUp() {
  start_ = true;
  BluetoothUtilities& bt = BluetoothUtilities::getInstance();
  checking_ = bt.isChecking();
  if (checking_) {
    if (auto* panel = scanning.get()) panel->setActive(false);
    showInfo(lobby::kChecking);
    return;
  }
  if (!bt.deviceHaveBluetooth()) {
    if (auto* panel = scanning.get()) panel->setActive(false);
    showInfo(lobby::kNoAdapter, bt.missingReason() + " " + lobby::kLocalHint);
    engine::Trace::event("bluetooth_adapter",
                         {{"role", "client"}, {"state", "absent"}, {"backend", bt.backendKind()}});
    return;
  }
  if (!bt.isEnabled()) {
    bt.enableBluetooth();
    engine::Trace::event("bluetooth_adapter",
                         {{"role", "client"}, {"state", "off"}, {"backend", bt.backendKind()}});
  }
  if (auto* panel = info.get()) panel->setActive(false);
  if (auto* panel = scanning.get()) panel->setActive(true);
}

void BluetoothClientPopUp::update() {
  if (!checking_) return;
  sincePoll_ += engine::Time::deltaTime();
  if (sincePoll_ < lobby::kPollSeconds) return;
  sincePoll_ = 0.0f;
  if (!BluetoothUtilities::getInstance().isChecking()) setUp();
}

void BluetoothClientPopUp::showInfo(const std::string& text, const std::string& hint) {
  if (auto* panel = info.get()) panel->setActive(true);
  if (auto* label = infoText.get()) label->text = text;
  if (auto* label = infoHint.get()) label->text = hint;
}

void BluetoothClientPopUp::Close() {
  if (auto* s = scanningPanel.get()) s->Close();
  if (auto* panel = scanning.get()) panel->setActive(false);
  if (auto* panel = info.get()) panel->setActive(false);
  checking_ = false;
  MultiplayerBluetoothClient::Disconnect();
  gameObject().setActive(false);
  if (auto* controls = screenController.get()) controls->setActive(true);
}

}  // namespace game
