// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One entry of the Bluetooth device list: a button that shows the device, turns its label
// orange while pressed, publishes its index when tapped (or chosen with the keys), and
// shows "Connecting " or "Refused " before its text as the attempt for its own device goes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Button.h"
#include "game/multiplayer/BluetoothEvent.h"

namespace engine {
class Label;
}

namespace game {

class PrefabDevice : public engine::ComponentOf<PrefabDevice, engine::Button> {
 public:
  static constexpr engine::Color kPressed{1.0f, 0.68f, 0.0f, 1.0f};
  static constexpr engine::Color kConnecting{0.0f, 0.5f, 0.0f, 1.0f};
  static constexpr engine::Color kRefused{0.5f, 0.0f, 0.0f, 1.0f};

  /// Index of the device in the list; -1 until set.
  std::int32_t id = -1;
  /// The entry's label (found among its children when it starts).
  engine::ComponentRef<engine::Label> text;
  /// The label's text when the entry started: the device.
  std::string deviceName;
  bool isConnecting = false;
  engine::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};

  void setState(BluetoothClientState state);
  /// What a tap does: publishes `id` on the device taps.
  void click();

  void start() override;
  void onDestroy() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onPointerClick(const engine::PointerEvent& e) override;
  void onSubmit() override;

 private:
  engine::Runtime<engine::rx::Subscription> subscribe_;
};

}  // namespace game
