/*
 * Turns the text payloads of messages shared by both roles into values on NetworkStateStream. A
 * decoder that reads its payload parses it first, then checks the result where a check applies,
 * and publishes last. Failures go through drop(), which logs and supplies the return value, so a
 * rejected message leaves the stream untouched.
 */
#include "game/multiplayer/CommonDecoding.h"

#include <string>

#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/WireLog.h"
#include "game/persistence/DetonautSkins.h"
#include "game/streams/Directions.h"
#include "game/streams/NetworkStateStream.h"

namespace game::wire {

// The payload comes from the peer, so it passes through WireLog::printable before it is quoted in
// the log. Returning Dropped lets a decoder log and leave in one statement.
DecodeOutcome drop(GameInfo code, std::string_view payload, std::string_view reason) {
  WireLog::write("dropped " + std::string(gameInfoName(code)) + " frame (" + std::string(reason) + "): \"" +
                 WireLog::printable(payload) + "\"");
  return DecodeOutcome::Dropped;
}

DecodeOutcome decodeSkin(std::string_view payload) {
  const auto skin = ConvertToInteger(payload);
  if (!skin) return drop(GameInfo::SKIN, payload, "not an integer");
  // Checked before the cast below, so an integer that parses but names no skin never becomes an
  // enum value.
  if (!isDetonautSkin(*skin)) return drop(GameInfo::SKIN, payload, "no such skin");
  NetworkStateStream::setSkin(static_cast<DetonautSkins>(*skin));
  return DecodeOutcome::Published;
}

DecodeOutcome decodeNewLevelData(std::string_view payload) {
  // The text names a scene; it is only ever compared with the registered scene names.
  if (!isPrintableAscii(payload)) return drop(GameInfo::NEW_LEVEL_DATA, payload, "not printable text");
  NetworkStateStream::setNewLevelData(ConvertString(payload));
  return DecodeOutcome::Published;
}

// There is no content to check, so this decoder has no drop path, whatever bytes came with the
// message.
DecodeOutcome decodeBombExplosion(std::string_view /*payload*/) {
  NetworkStateStream::setBombExplosion();
  return DecodeOutcome::Published;
}

DecodeOutcome decodeBombPosition(std::string_view payload) {
  const auto position = ConvertToVector2(payload);
  if (!position) return drop(GameInfo::BOMB_POSITION, payload, "not a position");
  NetworkStateStream::setBombPosition(*position);
  return DecodeOutcome::Published;
}

DecodeOutcome decodePlayerDeath(std::string_view payload) {
  // Any integer that parses is published; whether it matches a player is not checked here.
  const auto number = ConvertToInteger(payload);
  if (!number) return drop(GameInfo::PLAYER_DEATH, payload, "not an integer");
  NetworkStateStream::setPlayerDeath(*number);
  return DecodeOutcome::Published;
}

DecodeOutcome decodePlayerSync(std::string_view payload) {
  const auto position = ConvertToVector2(payload);
  if (!position) return drop(GameInfo::PLAYER_SYNC, payload, "not a position");
  NetworkStateStream::setPlayerPosition(*position);
  return DecodeOutcome::Published;
}

DecodeOutcome decodePlayerMove(std::string_view payload) {
  const auto info = ConvertToMovementInfo(payload);
  if (!info) return drop(GameInfo::PLAYER_MOVE, payload, "not position:direction:id");
  if (!isDirection(info->direction)) return drop(GameInfo::PLAYER_MOVE, payload, "no such direction");
  NetworkStateStream::setPlayerVelocity(*info);
  return DecodeOutcome::Published;
}

}  // namespace game::wire
