// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bomb slots of whoever lays bombs by number (the hero, the battle bots): one slot per
// bomb it may have at once. A slot is free while it is empty, its bomb is gone, or its bomb
// has gone off (an exploded bomb is tagged "Explosion" until its blast has burnt out).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"

namespace game {

/// Whether `slot` may take a new bomb.
bool isFreeBombSlot(const engine::ObjectRef& slot);

/// Moves the slots of bombs still in the scene to the front, in their order; the number of
/// slots stays the same.
void compactBombSlots(std::vector<engine::ObjectRef>& slots);

/// The first free slot, looking in order, for a bomb on the cell centre `cell`. Nothing when
/// no slot is free, or when a bomb not yet gone off before the first free slot lies on `cell`
/// already.
std::optional<std::size_t> slotForBombAt(const std::vector<engine::ObjectRef>& slots, engine::Vec2 cell);

}  // namespace game
