#include "game/multiplayer/Transports.h"

#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/MuliplayerTCPClient.h"
#include "game/multiplayer/MuliplayerTCPSerwer.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothSerwer.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "game/multiplayer/battle/BattleSession.h"

namespace game {

void stopAllTransports() {
  if (MuliplayerTCPClient::threadStarted()) MuliplayerTCPClient::stop();
  if (MuliplayerTCPSerwer::threadStarted()) MuliplayerTCPSerwer::stop();
  MultiplayerBluetoothClient::Disconnect();
  MultiplayerBluetoothSerwer::Disconnect();
  BattleHost::stop();
  BattleSession::end();
}

void shutdownAllTransports() {
  MuliplayerTCPClient::shutdown();
  MuliplayerTCPSerwer::shutdown();
  BattleHost::shutdown();
  // The Bluetooth connection threads, then the backend's own.
  ConnectionThread::stopAll();
  BluetoothUtilities::release();
}

}  // namespace game
