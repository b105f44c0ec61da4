// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player asks for this frame through the keys and buttons bound to their place
// (ControlBindings, as BindingsInUse holds them): the campaign and survival hero, a battle
// place, or one game pad.
//
// Directions are held (-1, 0, +1, left and down negative); plant, fire and pause are
// presses (this frame only). Where sources disagree about a direction the keys win, then a
// pad's direction buttons, then its left stick, as the shared axes rank them.
#include <cstdint>
#include <vector>

#include "game/persistence/ControlBindings.h"

namespace game {

struct BoundControls {
  int horizontal = 0;
  int vertical = 0;
  bool plant = false;
  bool fire = false;
  bool pause = false;

  /// Adds `more`: a direction only where this one has none, presses either way.
  void merge(const BoundControls& more);
};

class BoundInput {
 public:
  static BoundControls keys(const PlaceKeys& keys);
  /// Pad `padId` (an Input pad id) with `buttons`, and its left stick.
  static BoundControls pad(int padId, const PadButtons& buttons);
  /// The number (1 = first) of pad `padId` among the pads known now: which buttons it has.
  static int padNumber(int padId);
  /// The hero of the campaign and survival: its keys and every pad, each with its own
  /// buttons.
  static BoundControls hero();
  /// Battle place `place` (1..4): its keys and the pads `pads` (Input pad ids).
  static BoundControls battlePlace(int place, const std::vector<int>& pads);
  /// Whether a player asked to pause (or leave) this frame: Escape or a pad's Back, which
  /// always do, or a pause key or button bound to any place or pad.
  static bool pausePressed();
};

}  // namespace game
