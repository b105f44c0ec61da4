// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
// Collects work from any thread under a mutex and runs it, in posting order, on the thread that
// calls drain.
std::mutex& queueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
std::thread::id& mainId() {
  // The first thread to ask becomes the main one until markMainThread replaces it.
  static std::thread::id id = std::this_thread::get_id();
  return id;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(queueMutex());
  queue().push_back(std::move(work));
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex());
    // Swapping empties the queue and lets the work run unlocked, so it may call post() without
    // deadlock; what it posts waits for the next drain.
    batch.swap(queue());
  }
  for (auto& work : batch) work();
}

bool MainThreadQueue::isMainThread() { return std::this_thread::get_id() == mainId(); }
void MainThreadQueue::markMainThread() { mainId() = std::this_thread::get_id(); }

void MainThreadQueue::clear() {
  std::lock_guard lock(queueMutex());
  queue().clear();
}

std::size_t MainThreadQueue::pending() {
  std::lock_guard lock(queueMutex());
  return queue().size();
}

}  // namespace engine
