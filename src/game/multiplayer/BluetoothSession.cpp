// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothSession.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/StreamByteSource.h"
#include "game/multiplayer/WireLog.h"

namespace game {

// Holds the sockets, streams and subscription of one connection, so that one thread can open them
// while another closes them. A connection keeps its service or socket here, opens both streams,
// exchanges greetings and then writes its messages through send(). The session's fields are read
// and written under mutex_, but send() writes and close() closes after letting go of it. Once
// stopped_ is set it stays set, so a new connection needs a new session from the Slot, which has a
// lock of its own.
std::shared_ptr<BluetoothSession> BluetoothSession::Slot::current() const {
  std::lock_guard lock(mutex_);
  return session_;
}

// Replaces the session without closing the old one; a thread that got the old one from current()
// still shares ownership of it.
void BluetoothSession::Slot::open() {
  std::lock_guard lock(mutex_);
  session_ = std::make_shared<BluetoothSession>();
}

std::shared_ptr<BluetoothSession> BluetoothSession::Slot::currentOrNew() {
  std::lock_guard lock(mutex_);
  if (!session_) session_ = std::make_shared<BluetoothSession>();
  return session_;
}

void BluetoothSession::keepService(const std::shared_ptr<BluetoothServerSocket>& service) {
  std::lock_guard lock(mutex_);
  service_ = service;
  // close() may have run before the service was kept here and so found none to close; the late one
  // is closed now.
  if (stopped_) service->close();
}

void BluetoothSession::keepSocket(const std::shared_ptr<BluetoothSocket>& socket) {
  std::lock_guard lock(mutex_);
  socket_ = socket;
  if (stopped_) socket->close();
}

std::shared_ptr<InputStream> BluetoothSession::openStreams(const std::shared_ptr<BluetoothSocket>& socket) {
  auto fromPeer = socket->getInputStream(BluetoothTransport::silence());
  auto toPeer = socket->getOutputStream(BluetoothTransport::writeTimeout());
  {
    std::lock_guard lock(mutex_);
    socket_ = socket;
    fromPeer_ = fromPeer;
    toPeer_ = toPeer;
    // Both streams wrap this socket's stream, so closing the socket closes them too. isCreate()
    // stays true all the same, and the caller still gets the stream.
    if (stopped_) socket->close();
  }
  if (!fromPeer->isCreate()) {
    WireLog::write("could not open the input stream");
    return nullptr;
  }
  if (!toPeer->isCreate()) {
    WireLog::write("could not open the output stream");
    return nullptr;
  }
  WireLog::write("input stream open");
  WireLog::write("output stream open");
  return fromPeer;
}

Handshake::Outcome BluetoothSession::greet(InputStream& fromPeer) {
  // The handshake's limit replaces the usual silence for these reads and counts from this call.
  // The hello goes out through send(), which writes nothing unless openStreams() has run.
  fromPeer.setSilence(std::chrono::milliseconds(Handshake::timeoutMs().load()));
  StreamByteSource source(fromPeer);
  const Handshake::Outcome outcome = Handshake::greet(source, [this](const DetonautDTO& m) { send(m); });
  fromPeer.setSilence(BluetoothTransport::silence());
  return outcome;
}

void BluetoothSession::keepSending(engine::rx::Subscription sending) {
  std::lock_guard lock(mutex_);
  sending_ = std::move(sending);
}

void BluetoothSession::send(const DetonautDTO& message) {
  std::shared_ptr<OutputStream> toPeer;
  {
    std::lock_guard lock(mutex_);
    // Copied so that the write, which may block until its timeout, does not keep close() waiting
    // for the lock.
    toPeer = toPeer_;
  }
  if (!toPeer) return;
  // A length of -1 becomes 0 and one larger than the array is cut to its size, so the span stays
  // inside data.
  const auto count = static_cast<std::size_t>(std::max<std::int32_t>(0, message.len));
  try {
    toPeer->write(std::span<const std::uint8_t>(message.data).first(std::min(count, message.data.size())));
  } catch (const BluetoothStreamError& e) {
    WireLog::write(std::string("data not sent: ") + e.what());
  }
}

bool BluetoothSession::close() {
  std::shared_ptr<BluetoothServerSocket> service;
  std::shared_ptr<BluetoothSocket> socket;
  std::shared_ptr<InputStream> fromPeer;
  std::shared_ptr<OutputStream> toPeer;
  engine::rx::Subscription sending;
  bool wasOpen = false;
  {
    std::lock_guard lock(mutex_);
    wasOpen = !stopped_;
    stopped_ = true;
    service = service_;
    socket = socket_;
    fromPeer = fromPeer_;
    toPeer = toPeer_;
    // Moved out rather than copied, so a second close() has no subscription left to end; it closes
    // the sockets again and returns false.
    sending = std::move(sending_);
  }
  if (service) service->close();
  sending.dispose();
  if (fromPeer) fromPeer->close();
  if (toPeer) toPeer->close();
  if (socket) socket->close();
  return wasOpen;
}

bool BluetoothSession::closed() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

void BluetoothSession::finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
}

bool BluetoothSession::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

}  // namespace game
