// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/BindingsInUse.h"

#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/persistence/StoreMemory.h"

namespace game {

const ControlBindings& BindingsInUse::current() {
  StoreMemory& memory = Session::get().store();
  if (!memory.bindings) {
    // The subscription is the memory's own, so it goes with it; the memory outlives every call.
    memory.bindingsFollowed = Save::changeOptionsSave().subscribe(
        [&memory](const OptionsSave& o) { memory.bindings = o.bindings; });
    memory.bindings = Save::getOptionsSave().bindings;
  }
  return *memory.bindings;
}

}  // namespace game
