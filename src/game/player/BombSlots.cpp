// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/BombSlots.h"

namespace game {

// Works through the slots in index order: the search ends at the first free slot, so a bomb
// waiting behind a gap is not compared with the cell until compactBombSlots has closed that gap.
bool isFreeBombSlot(const engine::ObjectRef& slot) {
  engine::GameObject* held = slot.alive();
  return !held || held->tag == "Explosion";
}

void compactBombSlots(std::vector<engine::ObjectRef>& slots) {
  std::vector<engine::ObjectRef> kept;
  kept.reserve(slots.size());
  for (auto& slot : slots)
    if (slot.alive()) kept.push_back(slot);
  // Growing back to the old size pads the tail with empty references, which count as free.
  kept.resize(slots.size());
  slots = std::move(kept);
}

std::optional<std::size_t> slotForBombAt(const std::vector<engine::ObjectRef>& slots, engine::Vec2 cell) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (isFreeBombSlot(slots[i])) return i;
    if (slots[i].alive()->transform().position() == cell) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace game
