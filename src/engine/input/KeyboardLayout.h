// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the keys are called on the player's keyboard. A Key (Key.h) is a position; the
// layout says what that position shows (on a French keyboard the position of W shows Z,
// and M sits where ; sits on a US one) and where the key that types a letter is. Labels
// shown to the player come from here, so hints and bindings read as the keyboard does.
//
// The platform layer installs the real layout; without one (headless runs, tests) it is
// the US layout, where every key shows its own name.
#include <functional>
#include <optional>
#include <string>

#include "engine/input/Key.h"

namespace engine {

class KeyboardLayout {
 public:
  struct Source {
    /// The name the key at a position shows; empty when it shows none.
    std::function<std::string(Key)> label;
    /// The position of the key that types a lower-case letter or digit; empty when no key
    /// types it.
    std::function<std::optional<Key>(char)> keyOf;
  };

  /// The layout from now on (the platform layer). Empty functions mean the US layout.
  static void install(Source source);
  /// Back to the US layout.
  static void reset();

  /// What the key at `key`'s position shows: "Z", "Space", "Left Shift", "Up"; never empty
  /// (a key without a name of the layout's own is called by its position's name).
  static std::string label(Key key);
  /// The position of the key that types `letter` ('a'..'z', '0'..'9'); on the US layout
  /// the key of that name.
  static Key keyOf(char letter);
};

}  // namespace engine
