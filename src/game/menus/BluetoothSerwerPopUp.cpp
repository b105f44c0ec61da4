/*
 * Walks the host from an unknown adapter state to the waiting panel. Set-up and a timed poll both
 * go through decide(), which shows a message or the panel and sets waiting, the flag that keeps
 * the poll going. It stops once the adapter is absent or on. Closing resets run, so the next
 * activation starts over, and ends both the waiting panel's work and the connection.
 */
#include "game/menus/BluetoothSerwerPopUp.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/BluetoothSerwerWaiting.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothSerwer.h"

namespace game {

namespace lobby = bluetooth_lobby;

void BluetoothSerwerPopUp::start() {
  if (!run) setUp();
}

void BluetoothSerwerPopUp::setUp() {
  run = true;
  asked_ = false;
  sinceAsked_ = 0.0f;
  if (auto* panel = scanning.get()) panel->setActive(false);
  decide();
}

// Where the adapter stands decides what the pop-up shows; called at set-up and at each poll.
void BluetoothSerwerPopUp::decide() {
  BluetoothUtilities& bt = BluetoothUtilities::getInstance();
  if (bt.isChecking()) {
    showInfo(lobby::kChecking);
    waiting = true;
    return;
  }
  // Absence is final for this opening: polling stops, and the hint gives the reason.
  if (!bt.deviceHaveBluetooth()) {
    showInfo(lobby::kNoAdapter, bt.missingReason() + " " + lobby::kLocalHint);
    waiting = false;
    engine::Trace::event("bluetooth_adapter",
                         {{"role", "host"}, {"state", "absent"}, {"backend", bt.backendKind()}});
    return;
  }
  if (!bt.isEnabled()) {
    // Asked once per opening; later polls only watch the time since then.
    if (!asked_) {
      bt.enableBluetooth();
      asked_ = true;
      showInfo(lobby::kSwitchingOn);
      engine::Trace::event("bluetooth_adapter",
                           {{"role", "host"}, {"state", "off"}, {"backend", bt.backendKind()}});
    } else if (sinceAsked_ > lobby::kSwitchOnPatience) {
      showInfo(lobby::kStillOff);
    }
    waiting = true;
    return;
  }
  waiting = false;
  if (auto* panel = info.get()) panel->setActive(false);
  if (auto* panel = scanning.get()) panel->setActive(true);
}

void BluetoothSerwerPopUp::update() {
  if (!run) setUp();
  if (!waiting) return;
  const float dt = engine::Time::deltaTime();
  sincePoll_ += dt;
  if (asked_) sinceAsked_ += dt;
  if (sincePoll_ < lobby::kPollSeconds) return;
  sincePoll_ = 0.0f;
  decide();
}

// The hint is written every time, so a call without one clears the hint of an earlier message.
void BluetoothSerwerPopUp::showInfo(const std::string& text, const std::string& hint) {
  if (auto* panel = info.get()) panel->setActive(true);
  if (auto* label = infoText.get()) label->text = text;
  if (auto* label = infoHint.get()) label->text = hint;
}

void BluetoothSerwerPopUp::Close() {
  if (auto* panel = info.get()) panel->setActive(false);
  // The panel is hidden before its cleanUp(), which clears its run flag; an update after that
  // would set it up and open the connection again.
  if (auto* panel = scanning.get()) panel->setActive(false);
  run = false;
  waiting = false;
  if (auto* w = waitingPanel.get()) w->cleanUp();
  MultiplayerBluetoothSerwer::Disconnect();
  gameObject().setActive(false);
  if (auto* controls = screenController.get()) controls->setActive(true);
}

}  // namespace game
