/*
 * Forwards one call to the TCP client and server and to the Bluetooth side, so that callers need
 * not know which of them is running.
 */
#include "game/multiplayer/Transports.h"

#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/ConnectionThread.h"
#include "game/multiplayer/MuliplayerTCPClient.h"
#include "game/multiplayer/MuliplayerTCPSerwer.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothSerwer.h"

namespace game {

void stopAllTransports() {
  // Only the TCP sides are asked first whether they ever started; the Bluetooth sides are told to
  // disconnect regardless.
  if (MuliplayerTCPClient::threadStarted()) MuliplayerTCPClient::stop();
  if (MuliplayerTCPSerwer::threadStarted()) MuliplayerTCPSerwer::stop();
  MultiplayerBluetoothClient::Disconnect();
  MultiplayerBluetoothSerwer::Disconnect();
}

void shutdownAllTransports() {
  MuliplayerTCPClient::shutdown();
  MuliplayerTCPSerwer::shutdown();
  // The Bluetooth connection threads, then the backend's own.
  ConnectionThread::stopAll();
  BluetoothUtilities::release();
}

}  // namespace game
