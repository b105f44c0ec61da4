// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One side's TCP connection thread and the connection it serves. The host and the joining
// device each keep one: how the thread is started, stopped and waited for, how messages
// reach the peer and how the connection is played until the peer goes are the same for
// both; only the way to a connection (listening or connecting) is the side's own.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game/multiplayer/PeerSide.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/streams/DetonautDTO.h"

namespace game {

class TcpConnection {
 public:
  explicit TcpConnection(const PeerSide& side) : side_(side) {}
  // The program shuts the transport down before this; only the last resort, since a thread
  // still running when the program ends would end it abruptly.
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  /// The start of a run on its thread: the stop signal that ends it, the last failure
  /// forgotten.
  std::shared_ptr<StopSignal> begin();
  /// Why this run came to nothing, as failure() tells it.
  void fail(const std::string& why);
  std::string failure() const;

  /// Runs `work` on a new connection thread once the previous one has ended, with a fresh
  /// stop signal; `beforeRun` runs just before the thread starts. Main thread.
  void startThread(std::function<void()> work, const std::function<void()>& beforeRun = {});
  bool threadStarted() const;
  /// Writes one message to the peer, if connected. Any thread.
  void send(const DetonautDTO& message);
  /// Ends the run at once. Any thread; does not wait.
  void stop();
  /// stop(), then waits for the thread to end.
  void shutdown();

  /// The hello of both sides over a connection just made (see Handshake): true when the
  /// peer is this game in this version. Otherwise `refused` says why, in the lobby's words
  /// (empty when the run was stopped meanwhile).
  bool greet(TcpStream& stream, const StopSignal& stop, std::string& refused);

  /// Plays over `stream` until the peer closes, a read fails, `timeoutMs` pass without a
  /// byte or `stop` is raised; every message the side sends meanwhile is written on the
  /// publishing thread. At the end logs `lostPeerLog` with the reason; `whenPeerGone` runs
  /// before the closed state is published.
  void serve(const std::shared_ptr<TcpStream>& stream, const StopSignal& stop, int timeoutMs,
             const std::string& lostPeerLog, const std::function<void()>& whenPeerGone = {});

 private:
  const PeerSide& side_;
  mutable std::mutex mutex_;
  std::thread thread_;
  std::shared_ptr<StopSignal> stop_ = std::make_shared<StopSignal>();
  /// The connection; null while none.
  std::shared_ptr<TcpStream> stream_;
  bool everStarted_ = false;
  std::string failure_;
};

}  // namespace game
