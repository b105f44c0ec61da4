// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's screens of play over two devices: campaign or battle, TCP/IP or
// Bluetooth, hosting or finding a game, and how many people play on this device.
#include <algorithm>
#include <string>

#include "engine/core/Trace.h"
#include "game/menus/BluetoothClientPopUp.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuScreens.h"
#include "game/persistence/Session.h"

namespace game {

void MainMenu::SetMulti() { fill(MenuScreens::multi(), MenuAction::SetMulti); }

void MainMenu::SetConnection() {
  if (pressedLabel.find("Battle") != std::string::npos) Session::get().hostSaveKey = "Battle/player1";
  isMultiBattle = pressedLabel == "Battle";
  isBluetoothConnecting = false;
  fill(MenuScreens::connection(), MenuAction::SetConnection);
}

void MainMenu::SetJoinHost() {
  if (pressedLabel == "Bluetooth") isBluetoothConnecting = true;
  fill(MenuScreens::joinHost(isMultiBattle, playersHere()), MenuAction::SetJoinHost);
}

int MainMenu::playersHere() const {
  // Over TCP/IP a device brings one or two of the battle's heroes.
  if (!isMultiBattle || isBluetoothConnecting) return 0;
  return std::clamp(Session::get().battle.humans, 1, 2);
}

void MainMenu::SetPlayersHere() {
  std::int32_t& humans = Session::get().battle.humans;
  humans = std::clamp(humans, 1, 2) % 2 + 1;
  fill(MenuScreens::joinHost(isMultiBattle, playersHere()), MenuAction::SetJoinHost);
}

void MainMenu::SetFindGame() {
  if (isBluetoothConnecting) {
    openPanel(BlueTooth_Client, "SetFindGame", "Play over Bluetooth is not built yet");
    if (auto* o = BlueTooth_Client.get())
      if (auto* popUp = o->getComponent<BluetoothClientPopUp>()) popUp->activeComponent();
  } else
    openPanel(TCP_IP_Client, "SetFindGame", "Play over TCP/IP is not built yet");
}

void MainMenu::SetHostGame() {
  engine::ObjectRef& panel = isBluetoothConnecting ? BlueTooth_Server : TCP_IP_Server;
  if (!panel.get()) {
    MenuNotice::show(isBluetoothConnecting ? "Play over Bluetooth is not built yet"
                                           : "Play over TCP/IP is not built yet");
    panelOpening();
    SetActiveToScreenController(true);
    return;
  }
  SetActiveToScreenController(false);
  panel->setActive(true);
  engine::Trace::event("menu_screen", {{"screen", "SetHostGame"}});
}

}  // namespace game
