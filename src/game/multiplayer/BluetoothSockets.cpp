// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothSockets.h"

#include <utility>

namespace game {

// Wraps the device layer's streams and listener in handles that exist even when the thing behind
// them could not be made. A server socket's accept() or a connect() leads to a BluetoothSocket,
// which hands out an input and an output stream over one shared RfcommStream. Closing the socket
// or either stream therefore closes both directions. Failures to make something show as a null
// pointer with an error text, while failures on a live stream are thrown as BluetoothStreamError.
InputStream::InputStream(std::shared_ptr<engine::bluetooth::RfcommStream> stream,
                         std::chrono::milliseconds silence)
    : stream_(std::move(stream)), silence_(silence) {}

int InputStream::read() {
  using Kind = engine::bluetooth::ReadResult::Kind;
  if (!stream_) return -1;
  const auto silent = [this] {
    return BluetoothStreamError((partFrame_ ? "no whole frame for " : "no byte for ") +
                                std::to_string(silence_.count()) + " ms");
  };
  auto wait = silence_;
  if (silence_.count() > 0) {
    // The wait is what is left of the silence since the last whole frame, not since the last byte.
    // With a silence of 10000 ms and a frame completed 7000 ms ago, this read may wait 3000 ms,
    // even if single bytes came in between.
    wait = silence_ - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            frameStart_);
    // A used-up silence must end here: a wait of zero is what a stream without a limit passes on,
    // so it cannot also mean "no time left".
    if (wait.count() <= 0) throw silent();
  }
  const engine::bluetooth::ReadResult r = stream_->read(wait);
  if (r.kind == Kind::TimedOut) throw silent();
  switch (r.kind) {
    case Kind::Byte:
      // Changes just the wording of a later timeout; the clock runs on until frameCompleted().
      partFrame_ = true;
      return r.byte;
    case Kind::End:
      return -1;
    case Kind::Failed:
    case Kind::TimedOut:
      break;
  }
  throw BluetoothStreamError(r.error);
}

void InputStream::frameCompleted() {
  frameStart_ = std::chrono::steady_clock::now();
  partFrame_ = false;
}

void InputStream::setSilence(std::chrono::milliseconds silence) {
  silence_ = silence;
  // Restarts the clock, so time spent under the old silence is not charged to the new one.
  frameCompleted();
}

void InputStream::close() {
  if (stream_) stream_->close();
}

OutputStream::OutputStream(std::shared_ptr<engine::bluetooth::RfcommStream> stream,
                           std::chrono::milliseconds timeout)
    : stream_(std::move(stream)), timeout_(timeout) {}

void OutputStream::write(std::span<const std::uint8_t> bytes) {
  if (!stream_) throw BluetoothStreamError("no stream");
  std::string error;
  if (!stream_->write(bytes, timeout_, &error)) throw BluetoothStreamError(error);
}

void OutputStream::close() {
  if (stream_) stream_->close();
}

BluetoothSocket::BluetoothSocket(std::string error) : error_(std::move(error)) {}

BluetoothSocket::BluetoothSocket(std::shared_ptr<engine::bluetooth::RfcommStream> stream)
    : stream_(std::move(stream)) {}

BluetoothSocket::BluetoothSocket(std::shared_ptr<engine::bluetooth::DeviceBackend> backend,
                                 engine::bluetooth::Device device, std::string uuid,
                                 std::shared_ptr<engine::bluetooth::RfcommStream> stream)
    : backend_(std::move(backend)),
      device_(std::move(device)),
      uuid_(std::move(uuid)),
      stream_(std::move(stream)) {}

bool BluetoothSocket::connect() {
  // An accepted socket has no backend and an invalid one has no stream; both return false here and
  // leave error_ as it was.
  if (!stream_ || !backend_) return false;
  return backend_->connect(*stream_, device_, uuid_, &error_);
}

std::shared_ptr<InputStream> BluetoothSocket::getInputStream(std::chrono::milliseconds silence) const {
  return std::make_shared<InputStream>(stream_, silence);
}

std::shared_ptr<OutputStream> BluetoothSocket::getOutputStream(std::chrono::milliseconds timeout) const {
  return std::make_shared<OutputStream>(stream_, timeout);
}

void BluetoothSocket::close() {
  if (stream_) stream_->close();
}

BluetoothServerSocket::BluetoothServerSocket(std::shared_ptr<engine::bluetooth::RfcommListener> listener,
                                             std::string error)
    : listener_(std::move(listener)), error_(std::move(error)) {}

std::shared_ptr<BluetoothSocket> BluetoothServerSocket::accept() {
  // A service that could not be made passes its own error on to the socket, so the caller needs
  // one check, isCreate(), for this and for a failed accept.
  if (!listener_) return std::make_shared<BluetoothSocket>(error_);
  auto stream = listener_->accept();
  if (!stream)
    return std::make_shared<BluetoothSocket>(listener_->isClosed() ? "closed" : listener_->error());
  return std::make_shared<BluetoothSocket>(std::move(stream));
}

void BluetoothServerSocket::close() {
  if (listener_) listener_->close();
}

}  // namespace game
