// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts and timing the Bluetooth lobby's panels share.
#include <string>

namespace game::bluetooth_lobby {

/// What both pop-ups say on a machine without an adapter.
inline constexpr const char* kNoAdapter = "this device does't have bluetooth adapter";
inline constexpr const char* kChecking = "Looking for the Bluetooth adapter...";
inline constexpr const char* kSwitchingOn = "Switching Bluetooth on...";
inline constexpr const char* kStillOff = "Bluetooth is switched off. Switch it on in your system settings.";
/// How a player on one computer can still try two-device play.
inline constexpr const char* kLocalHint =
    "To try two-device play on one computer, start two copies with DETONAUT_BLUETOOTH=local.";
/// The host asks the adapter every this many seconds whether it is on yet.
inline constexpr float kPollSeconds = 0.05f;
/// After this long still off, the host says how to switch it on by hand.
inline constexpr float kSwitchOnPatience = 5.0f;

/// The waiting animation's text `step` seconds in: T + ".", T + "..", T + "...", T, again.
std::string waitingText(const std::string& base, long step);

}  // namespace game::bluetooth_lobby
