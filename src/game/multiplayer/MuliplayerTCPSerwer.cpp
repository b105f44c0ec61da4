/*
 * Hosts a game over TCP for one peer at a time. startThread() ends the previous hosting and runs
 * start() on a new thread, which listens, accepts a single connection and feeds its bytes through
 * FrameReceiver into checkData() until the connection ends. Messages leave through the
 * ServerStateStream::onSend() subscription or through sendData(). The connection thread and the
 * callers share one Hosting record; they take its mutex for short reads and writes and release it
 * before accepting, receiving or joining.
 */
#include "game/multiplayer/MuliplayerTCPSerwer.h"

#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Time.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/NetworkTrace.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/TcpWrite.h"
#include "game/multiplayer/ThrottledSource.h"
#include "game/multiplayer/WireLog.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

struct Hosting {
  std::mutex mutex;
  std::thread thread;
  std::shared_ptr<StopSignal> stop = std::make_shared<StopSignal>();
  /// The accepted connection; null while none.
  std::shared_ptr<TcpStream> stream;
  bool everStarted = false;
  std::string failure;
  std::uint16_t port = 0;

  // A thread still running when the program ends would end it abruptly; the program
  // shuts the transport down before this, so this is only the last resort.
  ~Hosting() {
    // Done in the destructor's body, while the mutex and the other members that start() uses still
    // exist.
    stop->raise();
    if (thread.joinable()) thread.join();
  }
};

Hosting& hosting() {
  static Hosting instance;
  return instance;
}

// Sets the state and traces it in one step; the caller must pass the name that matches the state.
void publish(ServerState state, const char* name) {
  ServerStateStream::setState(state);
  nettrace::connectionState("host", name);
}

}  // namespace

// ---- decoding ------------------------------------------------------------------------------

DecodeOutcome MuliplayerTCPSerwer::checkData(std::span<const std::uint8_t> buffer, int length,
                                             GameInfo code) {
  const auto text = payloadText(buffer, length);
  // There is no valid text to log when the length is wrong, so an empty payload is passed.
  if (!text) return wire::drop(code, {}, "length outside the receive buffer");
  const std::string_view payload = *text;

  switch (code) {
    case GameInfo::SKIN:
      return wire::decodeSkin(payload);
    case GameInfo::NEW_LEVEL_DATA:
      return wire::decodeNewLevelData(payload);
    case GameInfo::BOMB_EXPOLSION:
      return wire::decodeBombExplosion(payload);
    case GameInfo::BOMB_POSITION:
      return wire::decodeBombPosition(payload);
    case GameInfo::PLAYER_DEATH:
      return wire::decodePlayerDeath(payload);
    case GameInfo::PLAYER_SYNC:
      return wire::decodePlayerSync(payload);
    case GameInfo::PLAYER_MOVE:
      return wire::decodePlayerMove(payload);
    default:
      return DecodeOutcome::Ignored;  // host-only messages, GAME_SYNC and unknown codes
  }
}

void MuliplayerTCPSerwer::receiveFrames(ByteSource& source) {
  // A new receiver for each connection, so half a frame left by one peer cannot run into the next
  // peer's bytes. With the 100-byte buffer, a payload of 100 bytes is decoded and one of 101 is
  // dropped.
  FrameReceiver receiver(kReceiveBufferSize, [](std::span<const std::uint8_t> buffer, int length,
                                                GameInfo code) { checkData(buffer, length, code); });
  receiver.run(source);
}

// ---- the connection ------------------------------------------------------------------------

void MuliplayerTCPSerwer::start(const IpAddress& address) {
  Hosting& h = hosting();
  std::shared_ptr<StopSignal> stop;
  {
    std::lock_guard lock(h.mutex);
    // Keeps its own share of the signal, because accept() and the source below use it long after
    // the lock is released.
    stop = h.stop;
    h.failure.clear();
  }

  TcpListener listener;
  std::string error;
  if (!listener.open(address, NetworkSettings::port(), &error)) {
    WireLog::write("Nie można utworzyć serwera na " + address.text + ":" +
                   std::to_string(NetworkSettings::port()) + ": " + error);
    std::lock_guard lock(h.mutex);
    // Holds only errors from opening the port; an accept that yields no connection is logged and
    // leaves this empty.
    h.failure = error;
    return;
  }
  WireLog::write("Serwer is create on port " + std::to_string(listener.boundPort()));
  publish(ServerState::WAITING, "WAITING");
  {
    std::lock_guard lock(h.mutex);
    h.port = listener.boundPort();
  }

  std::shared_ptr<TcpStream> stream = listener.accept(stop, &error);
  // One peer per hosting: from here on a second device is refused, not left waiting.
  listener.close();
  {
    std::lock_guard lock(h.mutex);
    // The port is nonzero only while the listener waits for a peer, so listeningPort() gives 0
    // before, after and during a game.
    h.port = 0;
  }
  if (!stream) {
    WireLog::write(error);
    return;
  }
  stream->setTimeouts(timeoutMs);
  stream->setNoDelay();
  WireLog::write("Accept Connection");
  GameModeStream::GameMode = GameModeState::SERVER_MULTIPLAYER;

  // The lambda holds its own share of the stream, which keeps the stream alive for as long as the
  // subscription may write to it.
  engine::rx::Subscription sending = ServerStateStream::onSend().subscribe(
      [stream](const DetonautDTO& message) { writeMessage(*stream, message); });
  {
    std::lock_guard lock(h.mutex);
    h.stream = stream;
  }
  // Two devices play in real time, also a copy that runs without a window.
  engine::Time::setKeepsRealTime(true);
  // Published after the subscription and h.stream are in place, so code that reacts to ACCEPT can
  // already send.
  publish(ServerState::ACCEPT, "ACCEPT");

  ThrottledSource source(*stream, *stop);
  receiveFrames(source);

  // Disconnect
  engine::Time::setKeepsRealTime(false);
  publish(ServerState::CLOSE, "CLOSE");
  WireLog::write("Klient nie odpowiada zamykam połączenie (" + stream->endReason() + ")");
  nettrace::peerLeft("host", stream->endReason());
  sending.dispose();
  std::lock_guard lock(h.mutex);
  h.stream.reset();
}

void MuliplayerTCPSerwer::startThread(const IpAddress& address) {
  Hosting& h = hosting();
  std::thread previous;
  {
    std::lock_guard lock(h.mutex);
    h.stop->raise();
    // The handle is moved out so the join happens without the lock. The ending start() locks the
    // same mutex to clear port and stream, and joining while holding it would deadlock.
    previous = std::move(h.thread);
  }
  if (previous.joinable()) previous.join();
  std::lock_guard lock(h.mutex);
  // Nothing here lowers a raised signal, so each hosting gets a new one. The new thread's start()
  // reads it under this mutex and so waits until this function is done.
  h.stop = std::make_shared<StopSignal>();
  h.everStarted = true;
  h.thread = std::thread([address] { start(address); });
}

bool MuliplayerTCPSerwer::threadStarted() {
  std::lock_guard lock(hosting().mutex);
  return hosting().everStarted;
}

void MuliplayerTCPSerwer::sendData(const DetonautDTO& message) {
  std::shared_ptr<TcpStream> stream;
  {
    std::lock_guard lock(hosting().mutex);
    // The copied pointer keeps the stream alive during the write even if the connection ends and
    // resets h.stream. With no peer the message is discarded.
    stream = hosting().stream;
  }
  if (stream) writeMessage(*stream, message);
}

// Raises the signal and returns without waiting for the thread; shutdown() also joins it.
void MuliplayerTCPSerwer::stop() {
  std::lock_guard lock(hosting().mutex);
  hosting().stop->raise();
}

void MuliplayerTCPSerwer::shutdown() {
  Hosting& h = hosting();
  std::thread thread;
  {
    std::lock_guard lock(h.mutex);
    h.stop->raise();
    // Moved out and joined unlocked for the same reason as in startThread(). A second call finds
    // an empty handle and has nothing to join.
    thread = std::move(h.thread);
  }
  if (thread.joinable()) thread.join();
}

// Returns a copy taken under the lock. The text is empty again once the next start() begins.
std::string MuliplayerTCPSerwer::listenFailure() {
  std::lock_guard lock(hosting().mutex);
  return hosting().failure;
}

std::uint16_t MuliplayerTCPSerwer::listeningPort() {
  std::lock_guard lock(hosting().mutex);
  return hosting().port;
}

}  // namespace game
