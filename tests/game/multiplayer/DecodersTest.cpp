// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/streams/StreamTestSupport.h"

namespace game {
namespace {

using test::bytesOf;
using test::Recorder;

// Says which side receives the bytes, and so which decoder runs: Client means the joining side
// reading what a host sent, Server the host reading what a guest sent.
enum class Role { Client, Server };

// Names the decoder in failure messages.
const char* roleName(Role role) { return role == Role::Client ? "client" : "server"; }

// Everything that can come out of the decoders, recorded.
class DecodersTest : public ::testing::Test {
 protected:
  // The reset comes before the subscriptions, so the recorders start from a clean state. Several
  // tests then expect a total of zero, which also means that subscribing alone must not deliver an
  // old value.
  void SetUp() override {
    test::resetGameState();
    subscriptions_.push_back(NetworkStateStream::getPlayerVelocity().subscribe(velocity.sink()));
    subscriptions_.push_back(NetworkStateStream::getPlayerPosition().subscribe(playerPos.sink()));
    subscriptions_.push_back(NetworkStateStream::getBombPosition().subscribe(bombPos.sink()));
    subscriptions_.push_back(NetworkStateStream::getBombExplosion().subscribe(explosions.sink()));
    subscriptions_.push_back(NetworkStateStream::getPlayerDeath().subscribe(playerDeaths.sink()));
    subscriptions_.push_back(NetworkStateStream::getEnemyInfo().subscribe(enemyInfo.sink()));
    subscriptions_.push_back(NetworkStateStream::getEnemyDeath().subscribe(enemyDeaths.sink()));
    subscriptions_.push_back(NetworkStateStream::getTimer().subscribe(timer.sink()));
    subscriptions_.push_back(NetworkStateStream::getPoints().subscribe(points.sink()));
    subscriptions_.push_back(NetworkStateStream::getNewLevelData().subscribe(levels.sink()));
    subscriptions_.push_back(NetworkStateStream::getSkin().subscribe(skins.sink()));
    subscriptions_.push_back(ClientStateStream::getPowerUpStream().subscribe(powerUps.sink()));
  }
  // Subscriptions go before the reset, so nothing the reset may publish reaches the recorders.
  void TearDown() override {
    subscriptions_.clear();
    test::resetGameState();
  }

  /// Total number of things published anywhere.
  std::size_t publishedCount() const {
    // Some messages are not sent to a recorder but kept in lists on ClientStateStream (map,
    // enemies, player records), so their sizes are added. A new decoder output has to be added
    // here as well, or the "nothing was published" checks will not notice it.
    return velocity.size() + playerPos.size() + bombPos.size() + explosions.size() + playerDeaths.size() +
           enemyInfo.size() + enemyDeaths.size() + timer.size() + points.size() + levels.size() +
           skins.size() + powerUps.size() + ClientStateStream::map().size() +
           ClientStateStream::enemy().size() + ClientStateStream::tempPlayerData().size();
  }

  // Builds the same framing by hand so a test can feed a stream in pieces; receive() below takes a
  // whole stream at once. The callback gets the buffer, the payload length and the frame's mark as
  // a code, and ignores the outcome checkData returns.
  static FrameReceiver receiver(Role role) {
    if (role == Role::Client) {
      return FrameReceiver(MultiplayerTcpClient::kReceiveBufferSize,
                           [](std::span<const std::uint8_t> b, int n, GameInfo c) {
                             MultiplayerTcpClient::checkData(b, n, c);
                           });
    }
    return FrameReceiver(
        MultiplayerTcpServer::kReceiveBufferSize,
        [](std::span<const std::uint8_t> b, int n, GameInfo c) { MultiplayerTcpServer::checkData(b, n, c); });
  }

  // Runs the role's real receive loop on the test's own thread until the text is used up, so
  // results can be checked right after it without waiting.
  static void receive(Role role, const std::string& bytes) {
    test::StringByteSource source(bytes);
    if (role == Role::Client) {
      MultiplayerTcpClient::receiveFrames(source);
    } else {
      MultiplayerTcpServer::receiveFrames(source);
    }
  }

  // Filled by hero moves: "=1.5,-2:1:0=" arrives as position (1.5, -2), direction 1 and a last
  // number 0.
  Recorder<MovementInfo> velocity;
  Recorder<engine::Vec2> playerPos;
  Recorder<engine::Vec2> bombPos;
  Recorder<bool> explosions;
  Recorder<std::int32_t> playerDeaths;
  // Same type as velocity but fed by the apostrophe frames, whose middle number is an enemy action
  // with its own range.
  Recorder<MovementInfo> enemyInfo;
  Recorder<std::int32_t> enemyDeaths;
  Recorder<std::int32_t> timer;
  Recorder<std::int32_t> points;
  Recorder<std::string> levels;
  Recorder<DetonautSkins> skins;
  Recorder<std::int32_t> powerUps;

 private:
  // Declared after the recorders, so even without TearDown it would be destroyed before them.
  std::vector<engine::rx::Subscription> subscriptions_;
};

TEST_F(DecodersTest, BackToBackFramesDecodeAsTwoMessages) {
  // The closing star is followed at once by the opening "&". The receiver must take the first as
  // an end and the second as a start, giving bomb (4.5, 2) and enemy 3.
  receive(Role::Client, "*4.5,2*&3&");
  EXPECT_EQ(bombPos.values(), std::vector<engine::Vec2>{engine::Vec2(4.5f, 2)});
  EXPECT_EQ(enemyDeaths.values(), std::vector<std::int32_t>{3});
  // A death is also remembered in a list, apart from being published.
  EXPECT_TRUE(NetworkStateStream::isInEnemyDeathList(3));
}

TEST_F(DecodersTest, AStreamSplitAtAnyPointDecodesTheSameAsWhole) {
  // Five frames, 63 bytes. They include the empty "))", so split 20 falls between its two marks,
  // where the receiver must remember that a frame is open with nothing in it yet.
  const std::string stream = "=1.5,-2:1:0=*4.5,2*))+2:3:4.5:2:3:True:9:1200:300:1+#Stage 2-4#";
  // The bounds take in 0 and the full length, where one of the two pieces is empty.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    SCOPED_TRACE(split);
    // Player records pile up in a list that outlives the round, so without this the size check
    // below would fail from the second split on.
    ClientStateStream::clearTempPlayerData();
    // Local recorders start empty each round, while the fixture's keep adding up over all splits.
    Recorder<MovementInfo> moves;
    Recorder<engine::Vec2> bombs;
    Recorder<bool> fired;
    Recorder<std::string> names;
    auto a = NetworkStateStream::getPlayerVelocity().subscribe(moves.sink());
    auto b = NetworkStateStream::getBombPosition().subscribe(bombs.sink());
    auto c = NetworkStateStream::getBombExplosion().subscribe(fired.sink());
    auto d = NetworkStateStream::getNewLevelData().subscribe(names.sink());

    FrameReceiver client = receiver(Role::Client);
    client.feed(bytesOf(std::string_view(stream).substr(0, split)));
    client.feed(bytesOf(std::string_view(stream).substr(split)));

    EXPECT_EQ(moves.values(), (std::vector<MovementInfo>{{{1.5f, -2}, 1, 0}}));
    EXPECT_EQ(bombs.values(), std::vector<engine::Vec2>{engine::Vec2(4.5f, 2)});
    EXPECT_EQ(fired.values(), std::vector<bool>{true});
    EXPECT_EQ(ClientStateStream::tempPlayerData().size(), 1u);
    EXPECT_EQ(names.values(), std::vector<std::string>{"Stage 2-4"});
    // The last mark must close the last frame; a receiver that lost count of the marks would still
    // be inside one.
    EXPECT_FALSE(client.insideFrame());
  }
}

TEST_F(DecodersTest, PlayerDataExampleGivesTheWholeRecord) {
  // Ten fields separated by colons: number, range, speed, bombs, life, bomb control, layer, best
  // points, points, skin. Best points (1200) come before points (300), and the two are easy to
  // swap because both are plain integers.
  receive(Role::Client, "+2:3:4.5:2:3:True:9:1200:300:1+");
  const auto records = ClientStateStream::tempPlayerData();
  // Fatal, because records[0] below needs an entry.
  ASSERT_EQ(records.size(), 1u);
  const PlayerData& p = records[0];
  EXPECT_EQ(p.playerNumber, 2);
  EXPECT_EQ(p.explosionRange, 3);
  EXPECT_FLOAT_EQ(p.speed, 4.5f);
  EXPECT_EQ(p.numberOfBombs, 2);
  EXPECT_EQ(p.life, 3);
  EXPECT_TRUE(p.isBombControl);
  EXPECT_EQ(p.layer, 9);
  EXPECT_EQ(p.bestPoints, 1200);
  EXPECT_EQ(p.points, 300);
  EXPECT_EQ(p.detonautSkin, DetonautSkins::YELLOW_DETONAUT);
}

TEST_F(DecodersTest, EndOfMapMarkerReachesTheMapList) {
  // The end of the map is an ordinary map frame with type 100. It stays in the list as the last
  // entry, after the real block of type 2 at (3, 4).
  receive(Role::Client, "?3,4:2??0,0:100?");
  EXPECT_EQ(ClientStateStream::map(), (std::vector<BlockInfo>{{{3, 4}, 2}, {{0, 0}, 100}}));
  EXPECT_EQ(ClientStateStream::map().back().type, static_cast<std::int32_t>(ReceivedBlock::FINISH_MAP));
}

TEST_F(DecodersTest, EnemyTrafficReachesTheClient) {
  // Three frames in a row: a spawn of "Bear" at (7, 3), a movement to (-3.5, -0.5) with action 6
  // for enemy 0, and the death of enemy 0. Zero is a valid id, not a sign of a missing one.
  receive(Role::Client, "(7,3:0:Bear('-3.5,-0.5:6:0'&0&");
  EXPECT_EQ(ClientStateStream::enemy(), (std::vector<EnemySpawnInfo>{{{7, 3}, 0, "Bear"}}));
  EXPECT_EQ(enemyInfo.values(), (std::vector<MovementInfo>{{{-3.5f, -0.5f}, 6, 0}}));
  EXPECT_EQ(enemyDeaths.values(), std::vector<std::int32_t>{0});
}

TEST_F(DecodersTest, TimerAlwaysStartsFromZeroWhateverThePayload) {
  // Read in pairs of marks this is "%%" followed by "%1234%". Both publish 0, so the number sent
  // has no effect.
  receive(Role::Client, "%%%1234%");
  EXPECT_EQ(timer.values(), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(DecodersTest, ClientOnlyValuesReachTheirStreams) {
  // The space is a mark too: " 2 " is a complete skin frame and not padding between the others.
  receive(Role::Client, "$1500$!4! 2 ;1;<2.5,3<");
  EXPECT_EQ(points.values(), std::vector<std::int32_t>{1500});
  EXPECT_EQ(powerUps.values(), std::vector<std::int32_t>{4});
  EXPECT_EQ(skins.values(), std::vector<DetonautSkins>{DetonautSkins::BATMAN});
  EXPECT_EQ(playerDeaths.values(), std::vector<std::int32_t>{1});
  EXPECT_EQ(playerPos.values(), std::vector<engine::Vec2>{engine::Vec2(2.5f, 3)});
}

// The frame is written with its marks; the name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct RoutingCase {
  const char* name;
  Role role;
  std::string frame;
  DecodeOutcome outcome;
};

class RoutingTest : public DecodersTest, public ::testing::WithParamInterface<RoutingCase> {};

// Checks the decoder twice: first called directly, to see its outcome, then through the receive
// loop, to see that the stream stays in step.
TEST_P(RoutingTest, EachRoleDecodesOnlyItsMessagesAndTheNextFrameStillDecodes) {
  const RoutingCase& c = GetParam();
  // Cuts off the two marks: "?1,2:0?" leaves "1,2:0", and "%%" leaves an empty payload.
  const std::string payload = c.frame.substr(1, c.frame.size() - 2);
  // The step through unsigned char keeps a mark above 0x7f from turning negative where char is
  // signed.
  const auto code = static_cast<GameInfo>(static_cast<unsigned char>(c.frame[0]));
  const auto outcome =
      c.role == Role::Client
          ? MultiplayerTcpClient::checkData(bytesOf(payload), static_cast<int>(payload.size()), code)
          : MultiplayerTcpServer::checkData(bytesOf(payload), static_cast<int>(payload.size()), code);
  EXPECT_EQ(outcome, c.outcome) << roleName(c.role);
  if (c.outcome != DecodeOutcome::Published) {
    EXPECT_EQ(publishedCount(), 0u);
  }

  // An ignored frame, even one with an unknown mark, must be consumed up to its closing mark;
  // otherwise ";2;" would be swallowed as payload.
  receive(c.role, c.frame + ";2;");
  EXPECT_EQ(playerDeaths.values().back(), 2) << "the frame after it decodes";
}

// The host ignores what only a host sends (map, enemy movement, player records, timer, power-ups)
// but takes moves, skins, level text and explosions. Game sync is ignored on both sides.
INSTANTIATE_TEST_SUITE_P(
    Frames, RoutingTest,
    ::testing::Values(
        RoutingCase{"ServerIgnoresMap", Role::Server, "?1,2:0?", DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresEnemyInfo", Role::Server, "'1,2:3:4'", DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresPlayerData", Role::Server, "+2:3:4.5:2:3:True:9:1200:300:1+",
                    DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresTimer", Role::Server, "%%", DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresPowerUp", Role::Server, "!3!", DecodeOutcome::Ignored},
        RoutingCase{"ServerDecodesMove", Role::Server, "=1,2:3:0=", DecodeOutcome::Published},
        RoutingCase{"ServerDecodesSkin", Role::Server, " 3 ", DecodeOutcome::Published},
        RoutingCase{"ServerDecodesLevelText", Role::Server, "#new level#", DecodeOutcome::Published},
        RoutingCase{"ServerDecodesExplosion", Role::Server, "))", DecodeOutcome::Published},
        RoutingCase{"ClientIgnoresGameSync", Role::Client, "\"\"", DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresGameSync", Role::Server, "\"\"", DecodeOutcome::Ignored},
        RoutingCase{"ClientIgnoresMapFinish", Role::Client, ">>", DecodeOutcome::Ignored},
        RoutingCase{"ClientIgnoresUnknownCode", Role::Client, "ZabcZ", DecodeOutcome::Ignored},
        RoutingCase{"ServerIgnoresUnknownCode", Role::Server, "\x01xyz\x01", DecodeOutcome::Ignored}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The frame is one that the given role does decode, so the failure comes from its content and not
// from routing.
struct MalformedCase {
  const char* name;
  Role role;
  std::string frame;
};

class MalformedTest : public DecodersTest, public ::testing::WithParamInterface<MalformedCase> {};

// One bad frame costs exactly one log line and nothing else. The total of one at the end is the
// bomb that follows, so no part of the bad frame may be published before the error is found.
TEST_P(MalformedTest, IsDroppedAndLoggedAndTheConnectionGoesOn) {
  const MalformedCase& c = GetParam();
  test::LogCapture log;
  receive(c.role, c.frame + "*1,1*");

  ASSERT_EQ(log.lines().size(), 1u) << roleName(c.role);
  EXPECT_NE(log.lines()[0].find("dropped"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(bombPos.values(), std::vector<engine::Vec2>{engine::Vec2(1, 1)})
      << "only the frame after it decodes";
  EXPECT_EQ(publishedCount(), 1u);
}

// Many cases sit beside values that other tests accept: hero direction 3 passes and 5 does not,
// enemy action 6 passes and 9 does not, block types 2 and 100 pass and 50 does not, power-up 4
// passes and 1 or 10 do not. 4294967296 is 2 to the 32nd, one more than 32 bits can hold, and
// "4,5,2" has three parts because the comma only separates numbers.
INSTANTIATE_TEST_SUITE_P(
    Frames, MalformedTest,
    ::testing::Values(
        MalformedCase{"VectorWithOneNumber", Role::Server, "<4.5<"},
        MalformedCase{"VectorOfWords", Role::Client, "<a,b<"},
        MalformedCase{"VectorWithDecimalComma", Role::Client, "<4,5,2<"},
        MalformedCase{"NotANumberPosition", Role::Server, "=nan,1:0:0="},
        MalformedCase{"InfinitePosition", Role::Client, "<Infinity,0<"},
        MalformedCase{"FractionalId", Role::Client, "&3.5&"}, MalformedCase{"EmptyId", Role::Client, "&&"},
        MalformedCase{"IdTooBigFor32Bits", Role::Server, ";4294967296;"},
        MalformedCase{"HeroDirectionOutOfRange", Role::Server, "=1,2:5:0="},
        MalformedCase{"NegativeHeroDirection", Role::Client, "=1,2:-1:0="},
        MalformedCase{"EnemyActionOutOfRange", Role::Client, "'1,2:9:4'"},
        MalformedCase{"MovementMissingId", Role::Client, "'1,2:3'"},
        MalformedCase{"TemplateNameIsAPath", Role::Client, "(1,2:3:../../etc/passwd("},
        MalformedCase{"TemplateNameWithBackslash", Role::Client, "(1,2:3:Enemies Prefabs\\Bear("},
        MalformedCase{"TemplateNameEmpty", Role::Client, "(1,2:3:("},
        MalformedCase{"TemplateNameWithExtraField", Role::Client, "(1,2:3:Bear:x("},
        MalformedCase{"UnknownBlockType", Role::Client, "?1,2:50?"},
        MalformedCase{"NegativeBlockType", Role::Client, "?1,2:-1?"},
        MalformedCase{"PowerUpThatIsNoPowerUp", Role::Client, "!1!"},
        MalformedCase{"PowerUpTooHigh", Role::Client, "!10!"},
        MalformedCase{"UnknownSkin", Role::Server, " 7 "},
        MalformedCase{"NegativeSkin", Role::Client, " -1 "},
        MalformedCase{"PlayerDataShort", Role::Client, "+1:2:3+"},
        MalformedCase{"PlayerDataBadBool", Role::Client, "+2:3:4.5:2:3:Yes:9:1200:300:1+"},
        MalformedCase{"PlayerNumberThree", Role::Client, "+3:3:4.5:2:3:True:9:1200:300:1+"},
        MalformedCase{"PlayerLayerOutOfRange", Role::Client, "+2:3:4.5:2:3:True:40:1200:300:1+"},
        MalformedCase{"PlayerSkinOutOfRange", Role::Client, "+2:3:4.5:2:3:True:9:1200:300:4+"},
        MalformedCase{"PlayerRangeAbsurd", Role::Client, "+2:2000000000:4.5:2:3:True:9:1200:300:1+"},
        MalformedCase{"PlayerSpeedNegative", Role::Client, "+2:3:-4.5:2:3:True:9:1200:300:1+"},
        MalformedCase{"LevelTextWithControlBytes", Role::Client, std::string("#Stage\x01\x7f#")},
        MalformedCase{"LevelTextWithHighBytes", Role::Server, std::string("#Stage \xc3\xa9#")}),
    [](const auto& instance) { return std::string(instance.param.name); });

// payloadBytes does not count the two marks; decoded says whether a payload of that length still
// fits.
struct OversizeCase {
  const char* name;
  Role role;
  std::size_t payloadBytes;
  bool decoded;
};

class OversizeTest : public DecodersTest, public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(OversizeTest, PayloadLongerThanTheBufferIsDroppedWholeAndTheNextFrameDecodes) {
  const OversizeCase& c = GetParam();
  test::LogCapture log;
  // A level name of the given length; the first bytes are harmless text either way.
  const std::string frame = "#" + std::string(c.payloadBytes, 'a') + "#";
  // The long frame comes both before and after a short one. This shows that the receiver recovers
  // after a drop and that it can drop again.
  receive(c.role, frame + ";2;" + frame);

  // Both long frames must arrive complete or not at all; a name cut to the buffer's size would
  // fail here.
  const std::vector<std::string> expected =
      c.decoded ? std::vector<std::string>{std::string(c.payloadBytes, 'a'), std::string(c.payloadBytes, 'a')}
                : std::vector<std::string>{};
  EXPECT_EQ(levels.values(), expected);
  EXPECT_EQ(playerDeaths.values(), std::vector<std::int32_t>{2});
  // One line for each dropped frame, however far it ran past the buffer.
  EXPECT_EQ(log.lines().size(), c.decoded ? 0u : 2u);
}

// The limits are exact: 100 bytes fit for the server and 101 do not, 256 fit for the client and
// 257 do not. These figures are written out, so changing kReceiveBufferSize on either side means
// changing the cases too.
INSTANTIATE_TEST_SUITE_P(Sizes, OversizeTest,
                         ::testing::Values(OversizeCase{"ServerFullBuffer", Role::Server, 100, true},
                                           OversizeCase{"ServerOneTooMany", Role::Server, 101, false},
                                           OversizeCase{"ServerFarTooMany", Role::Server, 5000, false},
                                           OversizeCase{"ClientFullBuffer", Role::Client, 256, true},
                                           OversizeCase{"ClientOneTooMany", Role::Client, 257, false},
                                           OversizeCase{"ClientFarTooMany", Role::Client, 100000, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DecodersTest, ShorterFrameAfterALongOneSeesOnlyItsOwnBytes) {
  // The buffer is reused without clearing; a decoder must read only the frame's length.
  receive(Role::Client, "#Stage 8-8 with a long tail#&7&#X#");
  // The first name leaves 26 bytes in the buffer. Reading past the frame's own length would turn
  // "7" into "7tage 8-8..." and "X" into a longer name.
  EXPECT_EQ(levels.values(), (std::vector<std::string>{"Stage 8-8 with a long tail", "X"}));
  EXPECT_EQ(enemyDeaths.values(), std::vector<std::int32_t>{7});
}

TEST_F(DecodersTest, LengthsOutsideTheBufferAreRejectedNotRead) {
  test::LogCapture log;
  // All four bytes are digits, so a length quietly cut to fit would parse as enemy 1234 and be
  // published. Dropped therefore shows that the length itself was refused.
  const std::uint8_t buffer[4] = {'1', '2', '3', '4'};
  EXPECT_EQ(MultiplayerTcpClient::checkData(std::span<const std::uint8_t>(buffer), 5, GameInfo::ENEMY_DEATH),
            DecodeOutcome::Dropped);
  EXPECT_EQ(
      MultiplayerTcpServer::checkData(std::span<const std::uint8_t>(buffer), -1, GameInfo::PLAYER_DEATH),
      DecodeOutcome::Dropped);
  EXPECT_EQ(publishedCount(), 0u);
}

TEST_F(DecodersTest, LoggedPeerBytesAreMadePrintable) {
  test::LogCapture log;
  // The payload is not a number, so it is dropped and quoted in the log. It carries an escape byte
  // and a line break, which would otherwise recolour the terminal or split the entry in two.
  receive(Role::Client, std::string("&\x1b[31mred\n&"));
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  for (const char ch : lines[0]) {
    // Compared as unsigned, because bytes from 0x80 up would be negative where char is signed.
    EXPECT_GE(static_cast<unsigned char>(ch), 0x20);
    EXPECT_LE(static_cast<unsigned char>(ch), 0x7e);
  }
  EXPECT_NE(lines[0].find("\\x1B"), std::string::npos) << lines[0];
}

TEST_F(DecodersTest, WhatOneSideSendsTheOtherDecodes) {
  // Built with the encoders the game sends with, so a format changed on one side only shows up
  // here.
  const std::vector<DetonautDTO> fromHost = {
      DetonautDTO(encodePlayerData(PlayerData(1, 2, 3, 1, 3, false, 8, 0, 0, DetonautSkins::DEFAULT)),
                  GameInfo::PLAYER_DATA),
      DetonautDTO("Stage 1-1", GameInfo::NEW_LEVEL_DATA),
      DetonautDTO(encodeEnemySpawnInfo({{5, 7}, 0, "Bear"}), GameInfo::ENEMY_SPAWN),
      DetonautDTO(encodeBlockInfo({{2, 3}, 1}), GameInfo::MAP),
      DetonautDTO(encodeBlockInfo({{0, 0}, 100}), GameInfo::MAP),
      DetonautDTO(GameInfo::TIMER_SYNC),
      DetonautDTO(GameInfo::GAME_SYNC),
      DetonautDTO(encodeMovementInfo({{5.25f, 7}, 2, 0}), GameInfo::ENEMY_INFO),
  };
  std::string stream;
  // Only the first len bytes of data belong to the message, so the copy goes by len and not by the
  // size of data.
  for (const auto& m : fromHost) stream.append(m.data.begin(), m.data.begin() + m.len);
  receive(Role::Client, stream);

  ASSERT_EQ(ClientStateStream::tempPlayerData().size(), 1u);
  // A speed of 3 has no fraction, so this also covers a whole number in a field read as a float.
  EXPECT_FLOAT_EQ(ClientStateStream::tempPlayerData()[0].speed, 3.0f);
  EXPECT_EQ(levels.values(), std::vector<std::string>{"Stage 1-1"});
  EXPECT_EQ(ClientStateStream::enemy().size(), 1u);
  // Two entries, the block and the closing type 100.
  EXPECT_EQ(ClientStateStream::map().size(), 2u);
  EXPECT_EQ(timer.values(), std::vector<std::int32_t>{0});
  // The movement was sent last, after a game sync the client ignores, so its arrival shows that
  // the marks stayed in step through the whole stream.
  EXPECT_EQ(enemyInfo.values(), (std::vector<MovementInfo>{{{5.25f, 7}, 2, 0}}));
}

}  // namespace
}  // namespace game
