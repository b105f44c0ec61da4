// SPDX-License-Identifier: GPL-3.0-or-later
// The host of a networked battle against devices that are raw sockets on 127.0.0.1: it takes
// three, refuses a fourth, relays a device's hero to the others, and drops a device that
// misbehaves without disturbing the ones that play by the rules.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

/// A device: a bare connection that writes frames and reads what the host sends.
struct RawDevice {
  std::shared_ptr<StopSignal> stop = std::make_shared<StopSignal>();
  std::unique_ptr<TcpStream> stream;

  /// `greets`: sends the game's hello first, as every copy of the game does.
  explicit RawDevice(std::uint16_t port, bool greets = true) {
    std::string error;
    stream = TcpStream::connect(*IpAddress::parse("127.0.0.1"), port, 2000, stop, &error);
    if (!stream) return;
    stream->setTimeouts(3000);
    if (greets) send(Handshake::hello());
  }
  void send(const DetonautDTO& m) { stream->write(m.data); }
  void sendRaw(const std::string& bytes) {
    stream->write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  /// The next frame of `code`, skipping others; empty when the connection ended first.
  std::optional<std::string> next(GameInfo code) {
    const int want = static_cast<int>(code);
    for (;;) {
      const int open = stream->readByte();
      if (open < 0) return std::nullopt;
      std::string payload;
      for (int b = stream->readByte(); b != open; b = stream->readByte()) {
        if (b < 0) return std::nullopt;
        payload += static_cast<char>(b);
      }
      if (open == want) return payload;
    }
  }
  /// Whether the host closed this connection (reads end without a frame of `code`).
  bool closedByHost() { return !next(GameInfo::MATCH_RESULT); }
};

class BattleHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BattleSession::beginHost(1, "host");
    BattleSession::setSettings({2, 1, 0, 0});
    NetworkSettings::setPort(0);
    std::string error;
    ASSERT_TRUE(BattleHost::start(*IpAddress::parse("127.0.0.1"), &error)) << error;
    port_ = BattleHost::boundPort();
  }
  void TearDown() override {
    BattleHost::shutdown();
    BattleSession::end();
    // Every thread of the host has been joined: the next test starts from the defaults.
    test_support::FreshNetwork::start();
    engine::MainThreadQueue::clear();
    Session::setMode(GameModeState::SINGLEPLAYER);
  }
  std::unique_ptr<RawDevice> joined(const std::string& name, int players = 1) {
    auto d = std::make_unique<RawDevice>(port_);
    const auto before = BattleHost::devices().size();
    d->send(battlewire::join({players, name}));
    EXPECT_TRUE(eventually([&] { return BattleHost::devices().size() == before + 1; })) << name;
    return d;
  }
  std::uint16_t port_ = 0;
};

TEST_F(BattleHostTest, AConnectionWithoutTheGamesHelloIsNoDevice) {
  Handshake::timeoutMs() = 300;
  RawDevice stray(port_, /*greets=*/false);
  ASSERT_TRUE(stray.stream);
  stray.send(battlewire::join({1, "stray"}));
  EXPECT_TRUE(stray.closedByHost());
  EXPECT_TRUE(BattleHost::devices().empty()) << "a stray connection takes no device number";
}

TEST_F(BattleHostTest, ThreeDevicesGetPlacesAndAFourthIsRefused) {
  auto a = joined("a");
  auto b = joined("b");
  auto c = joined("c");
  RawDevice fourth(port_);
  ASSERT_TRUE(fourth.stream);
  EXPECT_TRUE(fourth.closedByHost()) << "a fifth device is refused";

  ASSERT_EQ(BattleHost::startMatch(1), 3);
  EXPECT_EQ(BattleSession::owners(), (std::vector<int>{0, 1, 2, 3}));
  const auto places = battlewire::readPlaces(*b->next(GameInfo::BATTLE_PLACES));
  ASSERT_TRUE(places);
  EXPECT_EQ(places->device, 2);
  EXPECT_EQ(places->owners, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(battlewire::readSettings(*a->next(GameInfo::BATTLE_SETTINGS))->places, 4);
  EXPECT_TRUE(c->next(GameInfo::BATTLE_PLACES));
  RawDevice late(port_);
  EXPECT_TRUE(late.closedByHost()) << "nobody joins a match that started";
}

TEST_F(BattleHostTest, TwoPlayersAtOneDeviceTakeTwoPlacesAndBotsTheRest) {
  auto a = joined("a", 2);
  ASSERT_EQ(BattleHost::startMatch(1), 1);
  EXPECT_EQ(BattleSession::owners(), (std::vector<int>{0, 1, 1}));
  auto more = std::make_unique<RawDevice>(port_);
  EXPECT_TRUE(more->closedByHost());
}

TEST_F(BattleHostTest, AHeroIsRelayedToTheOthersAndAClaimOfAnotherPlaceDropsTheClaimer) {
  auto a = joined("a");
  auto b = joined("b");
  ASSERT_EQ(BattleHost::startMatch(1), 2);  // places: host 0, a 1, b 2
  a->send(battlewire::placeMove({1, {2.5f, 3.5f}, 1}));
  const auto relayed = b->next(GameInfo::PLACE_MOVE);
  ASSERT_TRUE(relayed);
  EXPECT_EQ(battlewire::readPlaceMove(*relayed)->place, 1);

  // Stamped with the battle's clock, as a copy of the game sends it once it knows the clock.
  a->send(battlewire::placeMoveAt({{1, {3.5f, 3.5f}, 1}, 1234}));
  const auto stamped = b->next(GameInfo::PLACE_MOVE_AT);
  ASSERT_TRUE(stamped);
  EXPECT_EQ(battlewire::readPlaceMoveAt(*stamped)->stampMs, 1234);

  b->send(battlewire::placeDeath(1));  // a's place, not b's
  EXPECT_TRUE(eventually([] { return BattleHost::devices().size() == 1; }));
  EXPECT_EQ(BattleHost::devices().front().name, "a");
  a->send(battlewire::placeBomb({1, {2.5f, 3.5f}}));
  EXPECT_TRUE(a->next(GameInfo::BATTLE_PING)) << "the device that plays by the rules plays on";
}

struct Misdeed {
  const char* what;
  std::string bytes;
};

class BattleHostMisdeedTest : public BattleHostTest, public ::testing::WithParamInterface<Misdeed> {};

TEST_P(BattleHostMisdeedTest, TheDeviceIsDroppedAndTheOtherStays) {
  auto good = joined("good");
  auto bad = joined("bad");
  ASSERT_EQ(BattleHost::startMatch(1), 2);
  bad->sendRaw(GetParam().bytes);
  EXPECT_TRUE(eventually([] { return BattleHost::devices().size() == 1; })) << GetParam().what;
  EXPECT_TRUE(bad->closedByHost());
  EXPECT_EQ(BattleHost::devices().front().name, "good");
  EXPECT_TRUE(good->next(GameInfo::BATTLE_PING));
}

std::string flood() {
  std::string out;
  for (int k = 0; k < 2 * BattleHost::kMaxFramesPerSecond; ++k) out += "F2F";  // its own place's bomb
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Misdeeds, BattleHostMisdeedTest,
    ::testing::Values(Misdeed{"a malformed move", "D2:x,1:0D"}, Misdeed{"a place out of range", "G9G"},
                      Misdeed{"a message only the host sends", "?1,1:0?"},
                      Misdeed{"the host's clock, which only the host sends", "N1:5N"},
                      Misdeed{"a stamped move without its stamp", "O2:1,1:0O"},
                      Misdeed{"a frame longer than the buffer", "D" + std::string(200, '1') + "D"},
                      Misdeed{"a second join", "A1:again A"}, Misdeed{"a flood", flood()}));

TEST_F(BattleHostTest, ADeviceAskingTheClockIsToldTheHostsOwn) {
  auto a = joined("a");
  a->send(battlewire::clockAsk(77));
  const auto answer = a->next(GameInfo::BATTLE_CLOCK);
  ASSERT_TRUE(answer);
  const auto reading = battlewire::readClock(*answer);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->token, 77);
  EXPECT_GE(reading->hostMs, 0);
  EXPECT_LT(reading->hostMs, 60000) << "the clock counts from the start of hosting";
}

TEST_F(BattleHostTest, ADeviceThatNeverAsksForPlacesIsDropped) {
  RawDevice silent(port_);
  ASSERT_TRUE(silent.stream);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(silent.closedByHost());
  EXPECT_LT(std::chrono::steady_clock::now() - t0,
            std::chrono::milliseconds(BattleHost::kJoinWithinMs + 1500));
}

}  // namespace
}  // namespace game
