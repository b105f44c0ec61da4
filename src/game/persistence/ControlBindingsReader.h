// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys and buttons of a stored options record, read member by member like the rest of
// the record (see FieldReader): a place, an action or a pad that is missing keeps its
// default, a key code or button number that names no key or button keeps the default of
// its slot, and each such change is noted.
#include "engine/store/FieldReader.h"
#include "engine/store/Json.h"
#include "game/persistence/ControlBindings.h"

namespace game {

/// Reads `member` (the record's "bindings") into `bindings`; notes go to `notes`.
void readControlBindings(const engine::store::OrderedJson& member, ControlBindings& bindings,
                         engine::store::FieldReader& notes);

}  // namespace game
