// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the sequences of one scene. Owned by the scene, so sequences never
// outlive it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace engine {

class SequenceScheduler {
 public:
  SequenceScheduler() = default;
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  /// Runs `sequence` up to its first wait and keeps it while it waits.
  SequenceHandle start(const Component* owner, Sequence sequence);
  /// Stops one sequence; safe from inside any sequence, including itself.
  void stop(SequenceHandle handle);
  void stopAll(const Component* owner);
  /// Resumes every sequence whose wait is over; drops those whose owner is gone.
  void tick();
  std::size_t running() const;
  void clear();

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    ObjectRef ownerObject;
    Sequence root;
    std::shared_ptr<SequenceState> state;
    bool stopped = false;
  };
  void resume(Entry& e);
  void sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
