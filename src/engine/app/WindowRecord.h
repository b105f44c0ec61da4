// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's place between runs, kept in the stored preferences under "WINDOW" as
// {"x":..,"y":..,"width":..,"height":..,"fullscreen":..}. It belongs to the program around
// the game, not to the game's records: the window opens before any scene runs, and where
// it stands on this desktop is no option of play. Written when the program ends.
#include <optional>
#include <string>

#include "engine/sdl/WindowFit.h"

namespace engine::app {

class WindowRecord {
 public:
  static constexpr const char* kKey = "WINDOW";
  /// Sizes beyond this (in desktop points either way) are no window of this desktop.
  static constexpr int kMaxSide = 16384;

  /// The stored place; nothing when none is stored or it cannot be read (the window then
  /// opens as a first window). A record without a position keeps its size alone.
  static std::optional<WindowPlace> read();
  /// Stores `place`. False when the store could not write.
  static bool write(const WindowPlace& place);
  /// The JSON text of `place` and back (tests).
  static std::string toText(const WindowPlace& place);
  static std::optional<WindowPlace> fromText(const std::string& text);
};

}  // namespace engine::app
