// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread that runs one transport's connection, kept by the lobby panel that starts it.
// Every such thread is known here, so that at quit each transport is told to stop and its
// thread joined: no connection outlives the program's shutdown.
#include <functional>
#include <mutex>
#include <thread>

namespace game {

class ConnectionThread {
 public:
  /// `stop` ends the connection this thread runs (it must make a blocked call return).
  explicit ConnectionThread(std::function<void()> stop);
  ~ConnectionThread();
  ConnectionThread(const ConnectionThread&) = delete;
  ConnectionThread& operator=(const ConnectionThread&) = delete;

  /// Runs `work` on a new thread, after joining the one before (which must be ending).
  void start(std::function<void()> work);
  /// Whether a thread was ever started.
  bool wasStarted() const;
  /// Waits for the thread to end.
  void join();
  /// Stops the connection and joins the thread.
  void stopAndJoin();

  /// stopAndJoin() on every connection thread. Main thread, at quit.
  static void stopAll();

 private:
  std::function<void()> stop_;
  mutable std::mutex mutex_;
  std::thread thread_;
  bool started_ = false;
};

}  // namespace game
