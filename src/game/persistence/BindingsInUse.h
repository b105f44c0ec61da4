// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys and pad buttons play reads every frame: the options record's bindings, read
// from the store once and again whenever the record is stored, so a hero reading its keys
// does not go to the store in every frame. Kept in the session's memory of the store
// (StoreMemory.h), so a new session reads the store again. Main thread only.
#include "game/persistence/ControlBindings.h"

namespace game {

class BindingsInUse {
 public:
  /// The stored bindings (the defaults when none are stored).
  static const ControlBindings& current();
};

}  // namespace game
