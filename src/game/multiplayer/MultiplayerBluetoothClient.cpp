#include "game/multiplayer/MultiplayerBluetoothClient.h"

#include <memory>
#include <mutex>

#include "engine/core/Time.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/BluetoothEvent.h"
#include "game/multiplayer/BluetoothSockets.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MuliplayerTCPClient.h"
#include "game/multiplayer/StreamByteSource.h"
#include "game/multiplayer/WireLog.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameModeStream.h"

namespace game {

namespace {

struct Session {
  std::mutex mutex;
  bool stopped = false;
  std::shared_ptr<BluetoothSocket> socket;
  std::shared_ptr<InputStream> output;  // bytes from the peer
  std::shared_ptr<OutputStream> input;  // bytes to the peer
  engine::rx::Subscription subscription;
};

std::mutex gMutex;
std::shared_ptr<Session> gSession;

std::shared_ptr<Session> current() {
  std::lock_guard lock(gMutex);
  return gSession;
}

void log(const std::string& text) { WireLog::write(text); }

bool closeSession(Session& s) {
  std::shared_ptr<BluetoothSocket> socket;
  std::shared_ptr<InputStream> output;
  std::shared_ptr<OutputStream> input;
  engine::rx::Subscription subscription;
  bool wasOpen = false;
  {
    std::lock_guard lock(s.mutex);
    wasOpen = !s.stopped;
    s.stopped = true;
    socket = s.socket;
    output = s.output;
    input = s.input;
    subscription = std::move(s.subscription);
  }
  subscription.dispose();
  if (output) output->close();
  if (input) input->close();
  if (socket) socket->close();
  return wasOpen;
}

void refuse(std::int32_t index) {
  BluetoothEvent::bluetoothSate().publish({index, BluetoothClientState::REFUSED});
  MultiplayerBluetoothClient::running = false;
}

}  // namespace

const char* const MultiplayerBluetoothClient::UUID = BluetoothTransport::kUuid;

void MultiplayerBluetoothClient::open() {
  running = true;
  std::lock_guard lock(gMutex);
  gSession = std::make_shared<Session>();
}

void MultiplayerBluetoothClient::connect(std::int32_t index) {
  std::shared_ptr<Session> s = current();
  if (!s) {
    open();
    s = current();
  }
  running = true;
  log("start connection bluetooth with device = " + std::to_string(index));
  auto socket = BluetoothUtilities::getInstance().createRfcommSocketToServiceRecord(UUID, index);
  if (!socket->isCreate()) {
    log("nie udało się stworzyć sock bluetooth");
    refuse(index);
    BluetoothTransport::traceState("client", "REFUSED", socket->error());
    return;
  }
  {
    std::lock_guard lock(s->mutex);
    s->socket = socket;
    if (s->stopped) socket->close();
  }
  const bool connected = socket->connect();
  log(std::string("Czy połączono = ") + (connected ? "True" : "False"));
  if (!connected) {
    refuse(index);
    log("Połączne odrzucono");
    BluetoothTransport::traceState("client", "REFUSED", socket->error());
    return;
  }
  auto output = socket->getInputStream(BluetoothTransport::silence());
  auto input = socket->getOutputStream(BluetoothTransport::writeTimeout());
  {
    std::lock_guard lock(s->mutex);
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
  log("InputStram Create!!!!");
  log("OutputStream Create!!!!");
  BluetoothUtilities::getInstance().cancelDiscovery();
  {
    auto subscription = ClientStateStream::onSend().subscribe([](const DetonautDTO& m) { sendData(m); });
    std::lock_guard lock(s->mutex);
    s->subscription = std::move(subscription);
  }
  GameModeStream::GameMode = GameModeState::CLIENT_MULTIPLAYER;
  // Two devices play in real time, also a copy that runs without a window.
  engine::Time::setKeepsRealTime(true);
  ClientStateStream::setState(ClientState::CONNECTED);
  BluetoothTransport::traceState("client", "CONNECTED");

  StreamByteSource source(*output);
  MuliplayerTCPClient::receiveFrames(source);

  closeSession(*s);
  engine::Time::setKeepsRealTime(false);
  running = false;
  log("Klient nie odpowiada zamykam połączenie");
  ClientStateStream::setState(ClientState::CLOSED);
  BluetoothTransport::traceState("client", "CLOSED");
  BluetoothTransport::traceEnd("client", source.failed() ? source.failure() : "end of stream");
  log(source.failed() ? "Zamykam połączenie bluetooth (catch)" : "Zamykam połączenie bluetooth (-1)");
}

void MultiplayerBluetoothClient::sendData(const DetonautDTO& message) {
  auto s = current();
  if (!s) return;
  std::shared_ptr<OutputStream> input;
  {
    std::lock_guard lock(s->mutex);
    input = s->input;
  }
  if (!input) return;
  const auto count =
      std::min(static_cast<std::size_t>(std::max<std::int32_t>(0, message.len)), message.data.size());
  try {
    input->write(std::span<const std::uint8_t>(message.data).first(count));
  } catch (const BluetoothStreamError& e) {
    log(std::string("Nie wysłano danych: ") + e.what());
  }
}

void MultiplayerBluetoothClient::Disconnect() {
  running = false;
  auto s = current();
  if (!s) return;
  if (closeSession(*s)) log("Klient nie odpowiada zamykam połączenie");
}

}  // namespace game
