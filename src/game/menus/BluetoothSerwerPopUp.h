#pragma once
// The host's Bluetooth pop-up: makes sure the machine has an adapter and that it is on,
// then opens the waiting panel (BluetoothSerwerWaiting). Without an adapter it says so and
// stays as it is until closed; with the adapter off it asks for it to be switched on and
// checks every 50 ms.
//
// The main menu activates it after a save slot was chosen; its back button, Escape and
// pad B close it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Label;
}

namespace game {

class BluetoothSerwerWaiting;

class BluetoothSerwerPopUp : public engine::ComponentOf<BluetoothSerwerPopUp> {
 public:
  /// The message panel and its two lines (the message, and a hint under it).
  engine::ObjectRef info;
  engine::ComponentRef<engine::Label> infoText, infoHint;
  /// The waiting panel.
  engine::ObjectRef scanning;
  engine::ComponentRef<BluetoothSerwerWaiting> waitingPanel;
  /// The main menu's on-screen controls, shown again on close.
  engine::ObjectRef screenController;
  /// Checking the adapter every 50 ms.
  bool waiting = false;
  bool run = false;

  void setUp();
  void Close();
  void showInfo(const std::string& text, const std::string& hint = {});

  void start() override;
  void update() override;

 private:
  void decide();
  float sincePoll_ = 0.0f;
  float sinceAsked_ = 0.0f;
  bool asked_ = false;
};

}  // namespace game
