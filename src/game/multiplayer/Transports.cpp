#include "game/multiplayer/Transports.h"

#include "game/multiplayer/MuliplayerTCPClient.h"
#include "game/multiplayer/MuliplayerTCPSerwer.h"

namespace game {

void stopAllTransports() {
  if (MuliplayerTCPClient::threadStarted()) MuliplayerTCPClient::stop();
  if (MuliplayerTCPSerwer::threadStarted()) MuliplayerTCPSerwer::stop();
}

void shutdownAllTransports() {
  MuliplayerTCPClient::shutdown();
  MuliplayerTCPSerwer::shutdown();
}

}  // namespace game
