// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timed sequences ("wait 0.5 s, then ...") as C++20 coroutines.
//
//   engine::Sequence blink() {
//     co_await engine::waitSeconds(0.5f);   // game time
//     ...
//     co_await otherSequence();             // runs another sequence to its end
//   }
//   startSequence(blink());
//
// A sequence runs synchronously up to its first wait when started. Waits are in
// game time and resume during the frame's sequence phase (after Update). A
// sequence does not care whether its component is enabled or its owner's game
// logic is paused; it ends early, without resuming, when its owner is destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct SequenceState {
  std::coroutine_handle<> leaf;  // innermost running coroutine
  double resumeAt = 0.0;         // game time
  double resumeAtReal = -1.0;    // wall-clock time, when waiting in real time
  std::int64_t afterFrame = -1;  // a zero wait: any frame after this one
  std::function<bool()> until;   // resume once this turns true
  bool done = false;
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    std::shared_ptr<SequenceState> state;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.state) p.state->leaf = p.continuation;
          return p.continuation;
        }
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> handle() const { return handle_; }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

struct WaitSeconds {
  float seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time.
inline WaitSeconds waitSeconds(float seconds) { return {seconds, false}; }
/// Waits `seconds` of wall-clock time (panels shown while the game is paused).
inline WaitSeconds waitRealtime(float seconds) { return {seconds, true}; }
/// Resumes in the next frame's sequence phase.
inline WaitSeconds nextFrame() { return {0.0f, false}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

/// Identifies one started sequence so it can be stopped.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  bool valid() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine
