// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/BindingsInUse.h"

#include <optional>

#include "engine/rx/Subscription.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

struct Cache {
  std::optional<ControlBindings> bindings;
  engine::rx::Subscription followed;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

const ControlBindings& BindingsInUse::current() {
  Cache& c = cache();
  if (!c.bindings) {
    c.followed =
        Save::changeOptionsSave().subscribe([](const OptionsSave& o) { cache().bindings = o.bindings; });
    c.bindings = Save::getOptionsSave().bindings;
  }
  return *c.bindings;
}

void BindingsInUse::forget() {
  cache().followed.dispose();
  cache().bindings.reset();
}

}  // namespace game
