// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Component.h"

#include <atomic>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Numbers component types, counts freed components and switches components on and off. A type gets
// the next free slot when it is first asked for, 0, then 1 and so on, and keeps it for the rest of
// the run; the mutex allows calls from several threads. Sequences go through the owner's scene, so
// without one starting gives an empty handle and stopping does nothing.
int detail::componentTypeSlot(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, int> slots;
  std::lock_guard lock(mutex);
  return slots.try_emplace(std::type_index(type), static_cast<int>(slots.size())).first->second;
}

namespace {
std::atomic<std::uint64_t> gComponentsFreed{0};
}  // namespace

Component::~Component() { gComponentsFreed.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t Component::freedCount() { return gComponentsFreed.load(std::memory_order_relaxed); }

Transform& Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  GameObject::noteHierarchyChange();
  // Set before the hooks run, so a hook that asks for the same value again returns at once.
  enabled_ = value;
  if (!owner_ || !owner_->scene() || !owner_->activeInHierarchy() || destroyed_) return;
  if (value) {
    // awake runs here only if it has not run before; start is left to the scene's queue.
    if (!awoken_) {
      awoken_ = true;
      awake();
    }
    onEnable();
    if (!started_) owner_->scene()->queueStart(*this);
  } else {
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

SequenceHandle Component::startSequence(Sequence sequence) {
  if (auto* s = scene()) return s->sequences().start(this, std::move(sequence));
  return {};
}

void Component::stopAllSequences() {
  if (auto* s = scene()) s->sequences().stopAll(this);
}

}  // namespace engine
