// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/ConnectionThread.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::vector<ConnectionThread*>& registry() {
  static std::vector<ConnectionThread*> threads;
  return threads;
}

}  // namespace

ConnectionThread::ConnectionThread(std::function<void()> stop) : stop_(std::move(stop)) {
  std::lock_guard lock(registryMutex());
  registry().push_back(this);
}

ConnectionThread::~ConnectionThread() {
  {
    std::lock_guard lock(registryMutex());
    std::erase(registry(), this);
  }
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
    running = thread_.joinable();
  }
  if (running && stop_) stop_();
  join();
}

void ConnectionThread::stopAll() {
  std::vector<ConnectionThread*> threads;
  {
    std::lock_guard lock(registryMutex());
    threads = registry();
  }
  for (ConnectionThread* t : threads) t->stopAndJoin();
}

}  // namespace game
