/*
 * Hosts one Bluetooth device: offers the service, accepts a single connection, passes its frames
 * to MuliplayerTCPSerwer::receiveFrames() and writes published host messages back to it. Each run
 * lives in a shared Session, which open() installs and start() works through on the calling thread
 * until the stream ends. sendData() and Disconnect() may run on other threads, so they fetch the
 * current session first and read its fields under its mutex. Calling open() before start() lets a
 * Disconnect() that arrives in between still count.
 */
#include "game/multiplayer/MultiplayerBluetoothSerwer.h"

#include <memory>
#include <mutex>

#include "engine/core/Time.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/BluetoothSetting.h"
#include "game/multiplayer/BluetoothSockets.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MuliplayerTCPSerwer.h"
#include "game/multiplayer/StreamByteSource.h"
#include "game/multiplayer/WireLog.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

// One connection's sockets. The connection thread and Disconnect() share it; each socket is
// set under the lock before it is used, so Disconnect() closes whatever exists by then.
struct Session {
  std::mutex mutex;
  // Set by closeSession() and not cleared again; a new connection gets a new Session instead.
  bool stopped = false;
  // Differs from stopped: that one says the session was told to close, this one that start() has
  // returned.
  bool finished = false;
  std::shared_ptr<BluetoothServerSocke> bluetoothServer;
  std::shared_ptr<BluetoothSocket> bluetoothSocket;
  std::shared_ptr<InputStream> output;  // bytes from the peer
  std::shared_ptr<OutputStream> input;  // bytes to the peer
  engine::rx::Subscription subscription;
};

// Guards only the gSession pointer. The fields of a session have their own mutex, and the two are
// not held together, so no lock order is needed.
std::mutex gMutex;
std::shared_ptr<Session> gSession;

// Returns a copy of the pointer, so the caller's session stays alive even when open() replaces it.
std::shared_ptr<Session> current() {
  std::lock_guard lock(gMutex);
  return gSession;
}

void log(const std::string& text) { WireLog::write(text); }

// Closes what the session holds; true when it was still open.
bool closeSession(Session& s) {
  std::shared_ptr<BluetoothServerSocke> server;
  std::shared_ptr<BluetoothSocket> socket;
  std::shared_ptr<InputStream> output;
  std::shared_ptr<OutputStream> input;
  engine::rx::Subscription subscription;
  bool wasOpen = false;
  {
    // Only the handles are taken under the lock and the closing happens after it is released, so a
    // sendData() needing the same mutex is not held up while sockets shut down.
    std::lock_guard lock(s.mutex);
    wasOpen = !s.stopped;
    s.stopped = true;
    server = s.bluetoothServer;
    socket = s.bluetoothSocket;
    output = s.output;
    input = s.input;
    // Moved rather than copied, so a second call finds no subscription left to dispose of.
    subscription = std::move(s.subscription);
  }
  // Any of these may still be null, as the session can be closed before start() has got that far.
  if (server) server->close();
  subscription.dispose();
  if (output) output->close();
  if (input) input->close();
  if (socket) socket->close();
  return wasOpen;
}

}  // namespace

const char* const MultiplayerBluetoothSerwer::UUID = BluetoothTransport::kUuid;

std::string MultiplayerBluetoothSerwer::APP_NAME() { return BluetoothSetting::serviceName(); }

void MultiplayerBluetoothSerwer::open() {
  std::lock_guard lock(gMutex);
  gSession = std::make_shared<Session>();
}

bool MultiplayerBluetoothSerwer::isRunning() {
  // Stays true after a Disconnect() until start() has returned, and is false before the first
  // open().
  auto s = current();
  if (!s) return false;
  std::lock_guard lock(s->mutex);
  return !s->finished;
}

void MultiplayerBluetoothSerwer::start() {
  std::shared_ptr<Session> s = current();
  if (!s) {
    open();
    s = current();
  }
  // Sets finished on every return path. s outlives this guard, so the reference holds even if
  // open() has replaced gSession by then.
  struct Finish {
    Session& session;
    ~Finish() {
      std::lock_guard lock(session.mutex);
      session.finished = true;
    }
  } finish{*s};

  log("Tworze serwer");
  auto server = BluetoothUtilities::getInstance().listenUsingRfcommWithServiceRecord(APP_NAME(), UUID);
  if (!server->isCreate()) {
    log("Nie udało się stworzyć socketu Bluetooth");
    log("error = " + server->showError());
    BluetoothTransport::traceState("host", "NO_SERVICE", server->showError());
    return;
  }
  {
    // Storing the service and testing stopped under one lock leaves no gap: either Disconnect()
    // finds the service and closes it, or this thread sees stopped and closes it here.
    std::lock_guard lock(s->mutex);
    s->bluetoothServer = server;
    if (s->stopped) server->close();
  }
  log("socket Bluetooth stworzony");
  log("Czekam na połączenie");
  BluetoothTransport::traceState("host", "WAITING");
  auto socket = server->accept();
  if (!socket->isCreate()) {
    log("Nie udało się połączyć");
    server->close();
    return;
  }
  // One device at a time: nobody else finds the service while this one is served.
  server->close();
  log("Połączono");
  auto output = socket->getInputStream(BluetoothTransport::silence());
  auto input = socket->getOutputStream(BluetoothTransport::writeTimeout());
  {
    // The same handover as for the service: a Disconnect() that came during accept() could not see
    // this socket, so it is closed here.
    std::lock_guard lock(s->mutex);
    s->bluetoothSocket = socket;
    s->output = output;
    s->input = input;
    if (s->stopped) socket->close();
  }
  if (!output->isCreate()) {
    log("Nie udało się stworzyć inputStream");
    return;
  }
  if (!input->isCreate()) {
    log("Nie udało się stworzyć outputStream");
    return;
  }
  {
    // Subscribed before the lock is taken, because a message delivered during subscribe() would
    // run sendData(), which locks the same non-recursive mutex.
    auto subscription = ServerStateStream::onSend().subscribe([](const DetonautDTO& m) { sendData(m); });
    std::lock_guard lock(s->mutex);
    // If Disconnect() has already run, this subscription is still disposed of by the
    // closeSession() call after receiveFrames().
    s->subscription = std::move(subscription);
  }
  log("InputStram Create!!!!");
  log("OutputStream Create!!!!");
  // Set before ACCEPT is published, so whoever reacts to that state already finds the multiplayer
  // mode.
  GameModeStream::GameMode = GameModeState::SERVER_MULTIPLAYER;
  // Two devices play in real time, also a copy that runs without a window.
  engine::Time::setKeepsRealTime(true);
  ServerStateStream::setState(ServerState::ACCEPT);
  BluetoothTransport::traceState("host", "ACCEPT");

  StreamByteSource source(*output);
  MuliplayerTCPSerwer::receiveFrames(source);

  // Ends the subscription and closes the streams before CLOSE is published. The result is ignored,
  // since Disconnect() may have closed the session first.
  closeSession(*s);
  engine::Time::setKeepsRealTime(false);
  ServerStateStream::setState(ServerState::CLOSE);
  BluetoothTransport::traceState("host", "CLOSE");
  BluetoothTransport::traceEnd("host", source.failed() ? source.failure() : "end of stream");
  log("Klient nie odpowiada zamykam połączenie Bluetooth");
  if (source.failed()) {
    log("Zamykam połączenie bluetooth (catch)");
    log("error = " + source.failure());
  } else {
    log("Zamykam połączenie bluetooth (-1)");
  }
}

void MultiplayerBluetoothSerwer::sendData(const DetonautDTO& message) {
  auto s = current();
  if (!s) return;
  std::shared_ptr<OutputStream> input;
  {
    // Held only to copy the pointer. The write may block, and Disconnect() needs this mutex to
    // close the stream meanwhile.
    std::lock_guard lock(s->mutex);
    input = s->input;
  }
  if (!input) return;
  // Keeps the count within the array: a len of -1 writes nothing, and a len beyond data.size()
  // writes data.size() bytes.
  const auto count = static_cast<std::size_t>(std::max<std::int32_t>(0, message.len));
  try {
    input->write(std::span<const std::uint8_t>(message.data).first(std::min(count, message.data.size())));
  } catch (const BluetoothStreamError& e) {
    log(std::string("Nie wysłano danych: ") + e.what());
  }
}

void MultiplayerBluetoothSerwer::Disconnect() {
  auto s = current();
  if (!s) return;
  if (closeSession(*s)) log("Klient nie odpowiada zamykam połączenie Bluetooth");
}

}  // namespace game
