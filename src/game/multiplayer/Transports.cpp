#include "game/multiplayer/Transports.h"

#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"

namespace game {

void stopAllTransports() {
  if (MultiplayerTcpClient::threadStarted()) MultiplayerTcpClient::stop();
  if (MultiplayerTcpServer::threadStarted()) MultiplayerTcpServer::stop();
  MultiplayerBluetoothClient::Disconnect();
  MultiplayerBluetoothServer::Disconnect();
}

void shutdownAllTransports() {
  MultiplayerTcpClient::shutdown();
  MultiplayerTcpServer::shutdown();
  // The Bluetooth connection threads, then the backend's own.
  ConnectionThread::stopAll();
  BluetoothUtilities::release();
}

}  // namespace game
