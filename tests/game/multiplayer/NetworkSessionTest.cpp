// SPDX-License-Identifier: GPL-3.0-or-later
// The network session the tests start from: whatever a test changed, a new one brings back
// what the process starts with, and the transports read the session in use.
#include <gtest/gtest.h>

#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "support/FreshNetwork.h"

namespace {

using namespace game;

TEST(NetworkSessionTest, AFreshSessionBringsBackWhatTheProcessStartsWith) {
  MultiplayerTcpClient::timeoutMs() = 1;
  MultiplayerTcpServer::timeoutMs() = 2;
  Handshake::timeoutMs() = 3;
  BluetoothTransport::silenceMs() = 4;
  BluetoothTransport::writeTimeoutMs() = 5;
  BattleHost::timeoutMs() = 6;
  NetworkSettings::setPort(9);
  NetworkSettings::setListenAddress("127.0.0.1");
  MultiplayerTcpClient::isRun() = true;

  test_support::FreshNetwork::start();

  EXPECT_EQ(MultiplayerTcpClient::timeoutMs(), MultiplayerTcpClient::kTimeoutMs);
  EXPECT_EQ(MultiplayerTcpServer::timeoutMs(), MultiplayerTcpServer::kTimeoutMs);
  EXPECT_EQ(Handshake::timeoutMs(), Handshake::kTimeoutMs);
  EXPECT_EQ(BluetoothTransport::silenceMs(), BluetoothTransport::kSilenceMs);
  EXPECT_EQ(BluetoothTransport::writeTimeoutMs(), BluetoothTransport::kWriteTimeoutMs);
  EXPECT_EQ(BattleHost::timeoutMs(), BattleHost::kDeviceTimeoutMs);
  EXPECT_EQ(NetworkSettings::port(), NetworkSettings::kDefaultPort);
  EXPECT_EQ(NetworkSettings::listenAddress(), "");
  EXPECT_FALSE(MultiplayerTcpClient::isRun());
}

}  // namespace
