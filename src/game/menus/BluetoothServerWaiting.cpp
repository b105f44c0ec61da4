// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothServerWaiting.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/MenuSceneLoad.h"
#include "game/menus/TcpIpServer.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/ServerStateStream.h"

namespace game {

void BluetoothServerWaiting::start() {
  if (!run) setUp();
}

void BluetoothServerWaiting::update() {
  // Also brings the host back after startLevel() gave up on a device: cleanUp() cleared run, so
  // the next update sets everything up again.
  if (!run) setUp();
  if (animationTime_ < 0.0f) return;
  animationTime_ += engine::Time::deltaTime();
  if (auto* label = wait.get())
    label->text = bluetooth_lobby::waitingText(waitingText, static_cast<long>(std::floor(animationTime_)));
}

// Shares the TCP host's key, so both kinds of host continue the same save.
std::string BluetoothServerWaiting::save_str() { return TcpIpServer::save_str(); }

void BluetoothServerWaiting::setUp() {
  run = true;
  // The same level the TCP host would start; none that this build can play, no game offered.
  const auto level = TcpIpServer::levelToHost();
  if (auto* label = problem.get())
    label->text = level ? std::string() : "The level to continue cannot be played";
  // run stays true, so set-up is not retried each frame. No connection is opened and
  // animationTime_ stays negative, which leaves the waiting label still.
  if (!level) return;
  loadedLevel = *level;
  // Read before the animation first writes to the label; cleanUp() puts it back, so a repeated
  // set-up starts from the plain text.
  if (auto* label = wait.get()) waitingText = label->text;
  BluetoothUtilities& bt = BluetoothUtilities::getInstance();
  if (auto* label = deviceName.get()) label->text = bt.getName();
  engine::Trace::event(
      "lobby_opened",
      {{"role", "host"}, {"transport", "bluetooth"}, {"backend", bt.backendKind()}, {"name", bt.getName()}});
  MultiplayerBluetoothServer::open();
  server().start([] { MultiplayerBluetoothServer::start(); });
  animationTime_ = 0.0f;
  if (auto* label = wait.get()) label->text = bluetooth_lobby::waitingText(waitingText, 0);
  *loadScene_ = ServerStateStream::getStream()
                    .filter([](const ServerState& s) { return s == ServerState::ACCEPT; })
                    .first()
                    .observeOnMainThread()
                    .subscribe([this](const ServerState&) { startLevel(); });
}

// Ends the panel's own part: the subscription, the animation and the label. The connection is not
// touched here; the pop-up's Close() disconnects it.
void BluetoothServerWaiting::cleanUp() {
  loadScene_->dispose();
  animationTime_ = -1.0f;
  run = false;
  if (auto* label = wait.get(); label && !waitingText.empty()) label->text = waitingText;
}

void BluetoothServerWaiting::onDestroy() { cleanUp(); }

// Sends the records of players 1 and 2 from the current save slot, so startLevel() must set
// saveSlot first. The skin comes from the shop save and replaces the one in each record.
void BluetoothServerWaiting::SendPlayerData() {
  const auto skin = Save::getShopSave().detonautSkin;
  for (std::int32_t n = 1; n <= 2; ++n) {
    PlayerData data = Save::getSave(SaveKeys::playerKey(Session::get().saveSlot, n));
    data.playerNumber = n;
    data.detonautSkin = skin;
    ServerStateStream::send(DetonautDTO(encodePlayerData(data), GameInfo::PLAYER_DATA));
  }
}

void BluetoothServerWaiting::startLevel() {
  // A device that joined and went at once leaves the host offering itself again.
  if (ServerStateStream::currentState() != ServerState::ACCEPT) {
    // The subscription took its first ACCEPT and is spent. Clearing run makes the next update
    // subscribe anew.
    cleanUp();
    return;
  }
  const std::string key = save_str();
  // The slot is the part of the key before the first slash: a key such as "abc/1" gives "abc".
  // Without a slash, find() returns npos and the whole key is used.
  Session::get().saveSlot = key.substr(0, key.find('/'));
  // The records go before the level name, because the joining side loads the level as soon as it
  // handles the name.
  SendPlayerData();
  // The level is worked out again now that a device has joined; if none can be found, the one from
  // set-up is kept.
  loadedLevel = TcpIpServer::levelToHost().value_or(loadedLevel);
  ServerStateStream::send(DetonautDTO(loadedLevel, GameInfo::NEW_LEVEL_DATA));
  engine::Trace::event("lobby_start",
                       {{"role", "host"}, {"level", loadedLevel}, {"key", key}, {"transport", "bluetooth"}});
  loadMenuScene(loadedLevel);
}

}  // namespace game
