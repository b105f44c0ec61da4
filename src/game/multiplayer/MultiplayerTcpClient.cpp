// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/MultiplayerTcpClient.h"

#include <memory>
#include <string>

#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/NetworkTrace.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/ReceivedBlock.h"
#include "game/multiplayer/TcpConnection.h"
#include "game/multiplayer/WireLog.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/LayerNames.h"
#include "game/persistence/RecordLimits.h"
#include "game/streams/ClientStateStream.h"

namespace game {

namespace {

// Ordinary directions 0 to 4, and the actions 5 to 8 some enemy classes send.
constexpr bool isEnemyInfoDirection(std::int32_t value) { return value >= 0 && value <= 8; }

// Like the other decoders here, it parses first, checks the value next and publishes last, so a
// payload failing either step reaches no subscriber. wire::drop() receives the reason and supplies
// the outcome to return.
DecodeOutcome decodePowerUpSync(std::string_view payload) {
  const auto code = ConvertToInteger(payload);
  if (!code) return wire::drop(GameInfo::POWER_UP_SYNC, payload, "not an integer");
  if (!isPowerUpCode(*code)) return wire::drop(GameInfo::POWER_UP_SYNC, payload, "no such power-up");
  ClientStateStream::setPowerUpStream(*code);
  return DecodeOutcome::Published;
}

DecodeOutcome decodePoints(std::string_view payload) {
  const auto points = ConvertToInteger(payload);
  if (!points) return wire::drop(GameInfo::POINTS_SYNC, payload, "not an integer");
  NetworkStateStream::setPoints(*points);
  return DecodeOutcome::Published;
}

// Only the number format is checked; whether an enemy with that id exists is left to whoever
// receives it.
DecodeOutcome decodeEnemyDeath(std::string_view payload) {
  const auto id = ConvertToInteger(payload);
  if (!id) return wire::drop(GameInfo::ENEMY_DEATH, payload, "not an integer");
  NetworkStateStream::setEnemyDeath(*id);
  return DecodeOutcome::Published;
}

DecodeOutcome decodeEnemyInfo(std::string_view payload) {
  const auto info = ConvertToMovementInfo(payload);
  if (!info) return wire::drop(GameInfo::ENEMY_INFO, payload, "not position:direction:id");
  // The direction field doubles as an action code, so 8 passes here while 9 and -1 are dropped.
  if (!isEnemyInfoDirection(info->direction)) {
    return wire::drop(GameInfo::ENEMY_INFO, payload, "no such direction or action");
  }
  NetworkStateStream::setEnemyInfo(*info);
  return DecodeOutcome::Published;
}

DecodeOutcome decodeEnemySpawn(std::string_view payload) {
  const auto info = ConvertToEnemySpawnInfo(payload);
  if (!info) return wire::drop(GameInfo::ENEMY_SPAWN, payload, "not position:id:name");
  // The name picks a template; it must never be able to name anything else.
  if (!isSafeTemplateName(info->name))
    return wire::drop(GameInfo::ENEMY_SPAWN, payload, "not a template name");
  ClientStateStream::addEnemy(*info);
  return DecodeOutcome::Published;
}

DecodeOutcome decodeMap(std::string_view payload) {
  const auto block = ConvertToBlockInfo(payload);
  if (!block) return wire::drop(GameInfo::MAP, payload, "not position:type");
  // A well-formed pair is not enough: the type must also be one that isReceivedBlock() accepts
  // before the block joins the map.
  if (!isReceivedBlock(block->type)) return wire::drop(GameInfo::MAP, payload, "no such block type");
  ClientStateStream::addPointToMap(*block);
  return DecodeOutcome::Published;
}

TcpConnection& joining() { return NetworkSession::get().joining; }

// Ends an attempt with two texts: logLine for the log and why for lastFailure(). isRun() is
// cleared last, so a thread that sees it false finds the reason already recorded.
void fail(const std::string& logLine, const std::string& why) {
  WireLog::write(logLine);
  joining().fail(why);
  MultiplayerTcpClient::isRun() = false;
}

}  // namespace

// The checks run before anything is queued, so the received-player list holds only records that
// passed them all. A record is dropped at the first check it fails.
DecodeOutcome MultiplayerTcpClient::SetPlayerData(std::string_view payload) {
  const auto data = ConvertToPlayerData(payload);
  if (!data) return wire::drop(GameInfo::PLAYER_DATA, payload, "not the ten player fields");
  if (data->playerNumber != 1 && data->playerNumber != 2) {
    return wire::drop(GameInfo::PLAYER_DATA, payload, "player number is not 1 or 2");
  }
  // Valid layers run from 0 to kLayerCount - 1: with 32 layers, 31 passes and 32 is dropped.
  if (data->layer < 0 || data->layer >= kLayerCount) {
    return wire::drop(GameInfo::PLAYER_DATA, payload, "no such layer");
  }
  // The value came off the wire, so it may be a number that matches no skin; it is tested as a
  // plain integer for that reason.
  if (!isDetonautSkin(static_cast<std::int32_t>(data->detonautSkin))) {
    return wire::drop(GameInfo::PLAYER_DATA, payload, "no such skin");
  }
  // A value outside the record table can only come from a broken or hostile peer and
  // would make blast and bomb loops run away.
  if (const auto field = heroValueOutOfRange(*data); !field.empty()) {
    // heroValueOutOfRange() returns the name of the offending field, or an empty text when all is
    // in range, so the log can say which value was wrong.
    return wire::drop(GameInfo::PLAYER_DATA, payload, std::string(field) + " out of range");
  }
  ClientStateStream::addTempPlayerData(*data);
  return DecodeOutcome::Published;
}

DecodeOutcome MultiplayerTcpClient::checkData(std::span<const std::uint8_t> buffer, int length,
                                              GameInfo code) {
  // The lambda is handed the frame's code and its payload as text, and the outcome it returns says
  // whether the message was published, dropped or ignored.
  return wire::decodeFrame(buffer, length, code, [](GameInfo own, std::string_view payload) {
    switch (own) {
      case GameInfo::POWER_UP_SYNC:
        return decodePowerUpSync(payload);
      case GameInfo::POINTS_SYNC:
        return decodePoints(payload);
      case GameInfo::TIMER_SYNC:
        // The clock always starts from zero; any payload is ignored.
        NetworkStateStream::setTimer(0);
        return DecodeOutcome::Published;
      case GameInfo::ENEMY_DEATH:
        return decodeEnemyDeath(payload);
      case GameInfo::ENEMY_INFO:
        return decodeEnemyInfo(payload);
      case GameInfo::ENEMY_SPAWN:
        return decodeEnemySpawn(payload);
      case GameInfo::PLAYER_DATA:
        return SetPlayerData(payload);
      case GameInfo::MAP:
        return decodeMap(payload);
      default:
        // A battle of several devices speaks its own messages; elsewhere they mean nothing.
        if (BattleSession::isClient()) return BattleSession::decodeOnClient(own, payload);
        return DecodeOutcome::Ignored;  // GAME_SYNC, MAP_FINISH and unknown codes
    }
  });
}

void MultiplayerTcpClient::receiveFrames(ByteSource& source) {
  // The outcome of checkData() is discarded, so a dropped or ignored frame does not end the
  // connection; reading goes on until the source ends.
  FrameReceiver receiver(kReceiveBufferSize, [](std::span<const std::uint8_t> buffer, int length,
                                                GameInfo code) { checkData(buffer, length, code); });
  receiver.run(source);
}

// ---- the connection ------------------------------------------------------------------------

std::optional<IpAddress> MultiplayerTcpClient::addressFromText(const std::string& text) {
  // The text is tried as a numeric address exactly as typed; only the localhost comparison below
  // trims blanks.
  if (auto address = IpAddress::parse(text)) return address;
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  // A blank text gives npos, and testing for it first keeps substr() from throwing. For two
  // spaces, "localhost" and a tab, first is 2 and last is 10, so 9 characters are compared. The
  // comparison is case-sensitive.
  if (first != std::string::npos && text.substr(first, last - first + 1) == "localhost")
    return IpAddress::parse("127.0.0.1");
  return std::nullopt;
}

void MultiplayerTcpClient::connect(const std::string& ip, std::uint16_t port) {
  // startThread() has set this already; setting it again covers a direct call to connect().
  isRun() = true;
  // One signal is passed to connecting, greeting and serving alike, so a single stop() reaches
  // whichever stage is under way.
  const std::shared_ptr<StopSignal> stop = joining().begin();
  const auto address = addressFromText(ip);
  if (!address) {
    // The typed text can hold anything, so it goes through printable() before it becomes part of
    // the reason.
    fail("address not understood", "\"" + WireLog::printable(ip, 45) + "\" is not an address");
    return;
  }
  std::string error;
  // A null stream means the attempt failed, with the cause in error. A port of 7000 is used as
  // given, while 0 falls back to the configured one.
  std::shared_ptr<TcpStream> stream =
      TcpStream::connect(*address, port != 0 ? port : NetworkSettings::port(), timeoutMs(), stop, &error);
  if (!stream) {
    fail("connection failed (" + address->text + ": " + error + ")",
         "No game at " + address->text + ": " + error);
    return;
  }
  // Published only once the TCP connection exists, so a bad address or an unreachable host leaves
  // the client state as it was.
  ClientStateStream::setState(ClientState::CONNECTING);
  nettrace::connectionState("client", "CONNECTING");
  WireLog::write("connecting");
  // An empty refused tells a stop from this side apart from a refusal. The log still notes the
  // stop, but lastFailure() then stays empty, so there is no reason to show.
  if (std::string refused; !joining().greet(*stream, *stop, refused)) {
    fail(refused.empty() ? "stopped before the host answered" : refused + " (" + address->text + ")",
         refused);
    return;
  }
  WireLog::write("connected");
  // Blocks for the rest of the connection. The callback clears isRun() on this path as fail() does
  // on the others; without it startThread() would refuse every later attempt.
  joining().serve(stream, *stop, timeoutMs(), "server not answering, closing the connection",
                  [] { isRun() = false; });
}

bool MultiplayerTcpClient::startThread(const std::string& ip, std::uint16_t port) {
  // The test here and the set below are two separate steps, so this relies on callers staying on
  // the main thread. The thread's lambda copies ip, because it can outlive the caller's string.
  if (isRun()) return false;
  // Set before the thread runs, so that a second press in the same frame is refused.
  joining().startThread([ip, port] { connect(ip, port); }, [] { isRun() = true; });
  return true;
}

bool MultiplayerTcpClient::threadStarted() { return joining().threadStarted(); }

void MultiplayerTcpClient::sendData(const DetonautDTO& message) { joining().send(message); }

void MultiplayerTcpClient::stop() { joining().stop(); }

void MultiplayerTcpClient::shutdown() { joining().shutdown(); }

std::string MultiplayerTcpClient::lastFailure() { return joining().failure(); }

}  // namespace game
