// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seats of a local multi-player battle: several people at one computer, each steering
// one hero. Seat n steers hero n (place n - 1), with the keys the player bound to that place
// (ControlBindings) and the pads it holds, each with its own buttons. By default:
//
//   seat 1: arrows or W A S D, Space plants, Z fires (and the on-screen controls)
//   seat 2: I J K L, right Shift plants, right Ctrl fires
//   seats 3 and 4: no keys
//   every seat: a game pad of its own - d-pad or left stick, A plants, B fires
//
// Pads go first to the seats that have no keys (3, then 4), then to seat 2, then to
// seat 1, in the order the pads were connected; so a pad plugged in later never takes
// another player's pad away. One human alone holds every pad.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct SeatControls {
  /// -1, 0 or +1 each (left / down negative).
  float horizontal = 0.0f;
  float vertical = 0.0f;
  /// Went down this frame.
  bool plant = false;
  bool fire = false;
};

class BattleSeats {
 public:
  static constexpr std::int32_t kMaxSeats = 4;

  /// The pads (Input pad ids) seat `seat` holds when `humans` people play.
  static std::vector<int> padsOf(std::int32_t seat, std::int32_t humans);
  /// What seat `seat` asks for this frame.
  static SeatControls read(std::int32_t seat, std::int32_t humans);

  /// The level the bots play at, as the seats name it ("Normal").
  static std::string botLevel();
  /// Who plays place `place` (1..4) of a battle at this computer with `humans` people:
  /// "P1 Keys" (the keys bound to it, "P1 Keys + Pad 1" with a pad too), "Pad 2" (a pad
  /// alone), "P3 (plug in a pad)" (neither yet), or "Bot (Normal)".
  static std::string placeLabel(std::int32_t place, std::int32_t humans);
};

}  // namespace game
