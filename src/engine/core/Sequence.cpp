// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Sequence.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Runs coroutine sequences against the frame clock. start() gives a sequence a shared state and
// runs it to its first wait; that wait's await_suspend writes the wake-up condition into the
// state, and tick() tests it and resumes the innermost coroutine. Stopping only marks an entry,
// and sweep() destroys marked and finished ones.
void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The exception goes no further, so a sequence awaiting this
    // one carries on as if it had ended normally.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error(std::string("sequence ended by an exception: ") + e.what());
  } catch (...) {
    log::error("sequence ended by an unknown exception");
  }
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  auto& st = h.promise().state;
  if (!st) return;
  if (realtime) {
    st->resumeAtReal = Time::realTimeSinceStart() + seconds;
    st->resumeAt = 0.0;
  } else {
    st->resumeAtReal = -1.0;
    st->resumeAt = Time::time() + (seconds > 0.0f ? seconds : 0.0);
  }
  // Even a zero wait yields until a later frame's sequence phase.
  st->afterFrame = Time::frameCount();
  st->until = nullptr;
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  auto& st = h.promise().state;
  if (!st) return;
  st->resumeAt = 0.0;
  st->resumeAtReal = -1.0;
  st->afterFrame = Time::frameCount();
  st->until = condition;
}

SequenceScheduler::~SequenceScheduler() { clear(); }

SequenceHandle SequenceScheduler::start(const Component* owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  if (owner) e->ownerObject = ObjectRef(&owner->gameObject());
  e->state = std::make_shared<SequenceState>();
  e->root = std::move(sequence);
  // Must come before the first resume: waits record nothing without a state, and awaited sequences
  // inherit it from here.
  e->root.handle().promise().state = e->state;
  e->state->leaf = e->root.handle();
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  SequenceHandle h(raw->id);
  resume(*raw);
  // Inside a running sequence depth_ is above zero, and erasing entries then could destroy the
  // coroutine frame being executed.
  if (depth_ == 0) sweep();
  return h;
}

void SequenceScheduler::resume(Entry& e) {
  ++depth_;
  auto leaf = e.state->leaf;
  // The old wait is cleared before resuming, because the coroutine stores its next one during
  // resume().
  e.state->until = nullptr;
  e.state->resumeAtReal = -1.0;
  leaf.resume();
  --depth_;
}

void SequenceScheduler::stop(SequenceHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id()) e->stopped = true;
  if (depth_ == 0) sweep();
}

void SequenceScheduler::stopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  if (depth_ == 0) sweep();
}

void SequenceScheduler::tick() {
  const double now = Time::time();
  const double real = Time::realTimeSinceStart();
  const auto frame = Time::frameCount();
  // Index loop: sequences may start new sequences while being resumed.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.state->done) continue;
    if (e.owner && (!e.ownerObject.get() || e.ownerObject.get()->isDestroyed())) {
      e.stopped = true;
      continue;
    }
    auto& st = *e.state;
    bool ready;
    // A sequence started during this loop is visited in the same pass; if it waits in frame 10, it
    // is first ready in frame 11.
    if (frame <= st.afterFrame)
      ready = false;
    else if (st.until)
      ready = st.until();
    else if (st.resumeAtReal >= 0.0)
      ready = real + 1e-9 >= st.resumeAtReal;
    else
      ready = now + 1e-6 >= st.resumeAt;
    if (ready) resume(e);
  }
  sweep();
}

void SequenceScheduler::sweep() {
  // Erasing an entry destroys its root coroutine frame, and with it any awaited sequence held
  // there.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped || e->state->done; });
}

std::size_t SequenceScheduler::running() const {
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e->stopped && !e->state->done) ++n;
  return n;
}

void SequenceScheduler::clear() { entries_.clear(); }

}  // namespace engine
