// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thread that runs one transport's connection, kept by the lobby panel that starts it.
// Every such thread is known to a registry (the network session's), so that at quit each
// transport is told to stop and its thread joined: no connection outlives the shutdown.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace game {

class ConnectionThread {
 public:
  /// The connection threads alive, so they can all be stopped at once. Any thread.
  class Registry {
   public:
    void add(ConnectionThread* thread);
    void remove(ConnectionThread* thread);
    /// stopAndJoin() on every thread known now.
    void stopAll();

   private:
    std::mutex mutex_;
    std::vector<ConnectionThread*> threads_;
  };

  /// `stop` ends the connection this thread runs (it must make a blocked call return).
  /// Known to `registry` until destroyed.
  ConnectionThread(Registry& registry, std::function<void()> stop);
  /// The same, known to the network session's registry.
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

  /// stopAndJoin() on every connection thread of the network session. Main thread, at quit.
  static void stopAll();

 private:
  Registry& registry_;
  std::function<void()> stop_;
  mutable std::mutex mutex_;
  std::thread thread_;
  bool started_ = false;
};

}  // namespace game
