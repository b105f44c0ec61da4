// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/Transports.h"

#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/multiplayer/discovery/GameAnnouncer.h"
#include "game/multiplayer/discovery/GameFinder.h"

namespace game {

// Ends two-device play of every kind, in two strengths. stopAllTransports() stops the TCP sides
// only if their threads were ever started, while the Bluetooth, battle and discovery calls are
// made regardless. shutdownAllTransports() calls shutdown() on the TCP sides and the battle host,
// then ends the Bluetooth threads and their backend.
void stopAllTransports() {
  if (MultiplayerTcpClient::threadStarted()) MultiplayerTcpClient::stop();
  if (MultiplayerTcpServer::threadStarted()) MultiplayerTcpServer::stop();
  MultiplayerBluetoothClient::Disconnect();
  MultiplayerBluetoothServer::Disconnect();
  BattleHost::stop();
  BattleSession::end();
  discovery::GameAnnouncer::stop();
  discovery::GameFinder::stop();
}

void shutdownAllTransports() {
  MultiplayerTcpClient::shutdown();
  MultiplayerTcpServer::shutdown();
  BattleHost::shutdown();
  discovery::GameAnnouncer::stop();
  discovery::GameFinder::stop();
  // The Bluetooth connection threads, then the backend's own.
  ConnectionThread::stopAll();
  // Stays last, so that the connection threads are ended before the backend they work with is
  // released.
  BluetoothUtilities::release();
}

}  // namespace game
