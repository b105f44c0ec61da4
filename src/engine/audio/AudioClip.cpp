// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

/// A stand-in's sound, made once by whoever asks first.
class AudioClipRecipe {
 public:
  explicit AudioClipRecipe(std::function<AudioClip()> make) : make_(std::move(make)) {}

  const AudioClip& clip() {
    if (!done_.load(std::memory_order_acquire)) {
      std::lock_guard lock(mutex_);
      if (!done_.load(std::memory_order_relaxed)) {
        try {
          clip_.emplace(make_());
        } catch (...) {
          error_ = std::current_exception();
        }
        make_ = nullptr;  // what it held is no longer needed
        done_.store(true, std::memory_order_release);
      }
    }
    if (error_) std::rethrow_exception(error_);
    return *clip_;
  }
  bool done() const { return done_.load(std::memory_order_acquire); }

 private:
  std::mutex mutex_;
  std::function<AudioClip()> make_;
  std::optional<AudioClip> clip_;
  std::exception_ptr error_;
  std::atomic<bool> done_{false};
};

namespace {
/// The line of stand-ins waiting for the background thread. Shared with that thread, so
/// it outlives the program's statics if the thread is still busy at exit.
struct Line {
  std::mutex mutex;
  std::deque<std::shared_ptr<AudioClipRecipe>> waiting;
  bool ahead = false;    // makeAheadInBackground was called
  bool working = false;  // a thread is taking from the line
};
std::shared_ptr<Line>& line() {
  static auto l = std::make_shared<Line>();
  return l;
}

/// Starts the thread unless one is at work. Call with the line's mutex held.
void startWorking(const std::shared_ptr<Line>& l) {
  if (l->working || l->waiting.empty()) return;
  l->working = true;
  std::thread([l] {
    for (;;) {
      std::shared_ptr<AudioClipRecipe> next;
      {
        std::lock_guard lock(l->mutex);
        while (!l->waiting.empty() && l->waiting.front()->done()) l->waiting.pop_front();
        if (l->waiting.empty()) {
          l->working = false;
          return;
        }
        next = l->waiting.front();
        l->waiting.pop_front();
      }
      // A failure stays in the recipe and reaches whoever asks for the sound.
      try {
        next->clip();
      } catch (...) {
      }
    }
  }).detach();
}
}  // namespace

float AudioClip::length() const {
  if (recipe && knownSamples > 0)
    return sampleRate > 0 ? static_cast<float>(knownSamples) / sampleRate : 0.0f;
  const AudioClip& c = ready();
  return c.sampleRate > 0 ? static_cast<float>(c.samples.size()) / c.sampleRate : 0.0f;
}

bool AudioClip::empty() const {
  if (recipe && knownSamples > 0) return false;
  return ready().samples.empty();
}

const AudioClip& AudioClip::ready() const { return recipe ? recipe->clip() : *this; }

bool AudioClip::pending() const { return recipe && !recipe->done(); }

std::shared_ptr<const AudioClip> AudioClip::later(std::string clipName, std::function<AudioClip()> make,
                                                  std::size_t samples, int rate, Making making) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(clipName);
  c->recipe = std::make_shared<AudioClipRecipe>(std::move(make));
  if (samples > 0 && rate > 0) {
    c->knownSamples = samples;
    c->sampleRate = rate;
  }
  if (making == Making::WhenPlayed) return c;
  const auto& l = line();
  std::lock_guard lock(l->mutex);
  l->waiting.push_back(c->recipe);
  if (l->ahead) startWorking(l);
  return c;
}

void AudioClip::makeAheadInBackground() {
  const auto& l = line();
  std::lock_guard lock(l->mutex);
  l->ahead = true;
  startWorking(l);
}

void AudioClip::makeSoon() const {
  if (!pending()) return;
  const auto& l = line();
  std::lock_guard lock(l->mutex);
  std::erase(l->waiting, recipe);
  l->waiting.push_front(recipe);
  startWorking(l);
}

}  // namespace engine
