// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/ConnectionThread.h"

#include <algorithm>
#include <vector>

#include "game/multiplayer/NetworkSession.h"

namespace game {

// Pairs a worker thread with the callback that ends its connection, and lists the living objects
// in a registry that can stop them together. An object adds itself on construction and removes
// itself first thing on destruction. To wait for a thread, join() takes the handle out under the
// lock and blocks outside it.
void ConnectionThread::Registry::add(ConnectionThread* thread) {
  std::lock_guard lock(mutex_);
  threads_.push_back(thread);
}

void ConnectionThread::Registry::remove(ConnectionThread* thread) {
  std::lock_guard lock(mutex_);
  std::erase(threads_, thread);
}

void ConnectionThread::Registry::stopAll() {
  // Works on a copy: stopAndJoin() can block, and holding mutex_ meanwhile would keep add() and
  // remove() waiting.
  std::vector<ConnectionThread*> threads;
  {
    std::lock_guard lock(mutex_);
    threads = threads_;
  }
  for (ConnectionThread* t : threads) t->stopAndJoin();
}

ConnectionThread::ConnectionThread(Registry& registry, std::function<void()> stop)
    : registry_(registry), stop_(std::move(stop)) {
  registry_.add(this);
}

ConnectionThread::ConnectionThread(std::function<void()> stop)
    : ConnectionThread(NetworkSession::get().threads, std::move(stop)) {}

ConnectionThread::~ConnectionThread() {
  registry_.remove(this);
  // Destroying a std::thread that is still joinable would terminate the program.
  stopAndJoin();
}

void ConnectionThread::start(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread(std::move(work));
  started_ = true;
}

bool ConnectionThread::wasStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void ConnectionThread::join() {
  std::thread finished;
  {
    std::lock_guard lock(mutex_);
    finished = std::move(thread_);
  }
  if (finished.joinable()) finished.join();
}

void ConnectionThread::stopAndJoin() {
  bool running = false;
  {
    std::lock_guard lock(mutex_);
    // A thread that has finished but was not joined still counts here, so stop_ can be called
    // after its connection ended.
    running = thread_.joinable();
  }
  if (running && stop_) stop_();
  join();
}

void ConnectionThread::stopAll() { NetworkSession::get().threads.stopAll(); }

}  // namespace game
