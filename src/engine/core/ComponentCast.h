// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cast behind GameObject::getComponent and friends, without a dynamic_cast on
// every lookup.
//
// Every component carries a small number for its real (most derived) type, handed out
// once per type. Whether that type is a T is answered by dynamic_cast the first time a
// lookup for T meets it and remembered in a per-T table of bits; after that a lookup
// costs two bit tests and a static_cast. A type's relation to T never changes, so the
// table is never invalidated. The tables are thread_local: lookups stay safe from any
// thread without a lock (the game itself looks components up on the main thread only).
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine::detail {

/// The dense number of a component type; the same type always gets the same number.
/// Thread-safe; takes a lock, so callers keep the result (see componentTypeSlotOf).
int componentTypeSlot(const std::type_info& type);

template <class T>
int componentTypeSlotOf() {
  static const int slot = componentTypeSlot(typeid(T));
  return slot;
}

template <class T>
struct ComponentCastTable {
  /// Types numbered beyond this fall back to dynamic_cast (far more than the game has).
  static constexpr int kSlots = 2048;
  static constexpr int kWords = kSlots / 64;
  static inline thread_local std::uint64_t known[kWords] = {};
  static inline thread_local std::uint64_t is[kWords] = {};
};

template <class T>
concept StaticallyCastableFromComponent = requires(Component* c) {
  static_cast<T*>(c);
};

/// dynamic_cast<T*>(c) for a component, answered from the per-T table.
template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    using Table = ComponentCastTable<T>;
    const int slot = c->typeSlot();
    if (slot < 0 || slot >= Table::kSlots) return dynamic_cast<T*>(c);
    const int word = slot >> 6;
    const std::uint64_t bit = std::uint64_t{1} << (slot & 63);
    if (!(Table::known[word] & bit)) {
      if (dynamic_cast<T*>(c)) Table::is[word] |= bit;
      Table::known[word] |= bit;
    }
    if (!(Table::is[word] & bit)) return nullptr;
    // Interfaces beside Component (a cross cast) still need the runtime's cast.
    if constexpr (StaticallyCastableFromComponent<T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}

}  // namespace engine::detail
