// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/TcpConnection.h"

#include "engine/rx/Subscription.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/NetworkTrace.h"
#include "game/multiplayer/TcpWrite.h"
#include "game/multiplayer/ThrottledSource.h"
#include "game/multiplayer/WireLog.h"

namespace game {

// Runs one connection thread at a time and serves one stream on it. startThread() ends the old run
// and installs a new stop signal, begin() hands that signal to the work, greet() checks the peer,
// and serve() reads until the stream ends. The signal, thread handle, stream pointer and failure
// text are shared under mutex_, which is released before shutdown() or startThread() joins and
// before send() writes.
TcpConnection::~TcpConnection() {
  stop_->raise();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<StopSignal> TcpConnection::begin() {
  std::lock_guard lock(mutex_);
  failure_.clear();
  return stop_;
}

void TcpConnection::fail(const std::string& why) {
  std::lock_guard lock(mutex_);
  failure_ = why;
}

std::string TcpConnection::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void TcpConnection::startThread(std::function<void()> work, const std::function<void()>& beforeRun) {
  std::thread previous;
  {
    std::lock_guard lock(mutex_);
    stop_->raise();
    previous = std::move(thread_);
  }
  // Joined without the lock: the ending run may still need mutex_ in fail() or serve(), and the
  // two would wait on each other.
  if (previous.joinable()) previous.join();
  std::lock_guard lock(mutex_);
  // A raised signal cannot be lowered, so each run needs a new one. The lock is held until the
  // thread is stored, so begin() on the new thread waits for it, and beforeRun must not call a
  // method that locks mutex_.
  stop_ = std::make_shared<StopSignal>();
  everStarted_ = true;
  if (beforeRun) beforeRun();
  thread_ = std::thread(std::move(work));
}

bool TcpConnection::threadStarted() const {
  std::lock_guard lock(mutex_);
  return everStarted_;
}

void TcpConnection::send(const DetonautDTO& message) {
  std::shared_ptr<TcpStream> stream;
  {
    std::lock_guard lock(mutex_);
    // The copied pointer keeps the socket open during the write even if serve() drops its own
    // meanwhile. With no stream the message is discarded.
    stream = stream_;
  }
  if (stream) writeMessage(*stream, message);
}

void TcpConnection::stop() {
  std::lock_guard lock(mutex_);
  stop_->raise();
}

void TcpConnection::shutdown() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stop_->raise();
    thread = std::move(thread_);
  }
  if (thread.joinable()) thread.join();
}

bool TcpConnection::greet(TcpStream& stream, const StopSignal& stop, std::string& refused) {
  stream.setTimeouts(Handshake::timeoutMs());
  const Handshake::Outcome outcome =
      Handshake::greet(stream, [&stream](const DetonautDTO& message) { writeMessage(stream, message); });
  refused = outcome.greeted() || stop.raised() ? std::string() : Handshake::refusal(outcome, side_.role);
  return outcome.greeted();
}

void TcpConnection::serve(const std::shared_ptr<TcpStream>& stream, const StopSignal& stop, int timeoutMs,
                          const std::string& lostPeerLog, const std::function<void()>& whenPeerGone) {
  stream->setTimeouts(timeoutMs);
  stream->setNoDelay();
  // The lambda holds its own reference to the stream, so a message being published while serve()
  // ends still has an open descriptor.
  engine::rx::Subscription sending =
      side_.outgoing().subscribe([stream](const DetonautDTO& message) { writeMessage(*stream, message); });
  {
    std::lock_guard lock(mutex_);
    stream_ = stream;
  }

  ThrottledSource source(*stream, [&stop] { return stop.raised(); });
  side_.play(
      source, [](const char* role, const char* state) { nettrace::connectionState(role, state); },
      whenPeerGone);

  WireLog::write(lostPeerLog + " (" + stream->endReason() + ")");
  nettrace::peerLeft(side_.role, stream->endReason());
  sending.dispose();
  std::lock_guard lock(mutex_);
  stream_.reset();
}

}  // namespace game
