// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/CommonDecoding.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/RateGate.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/WireLog.h"
#include "game/persistence/DetonautSkins.h"
#include "game/streams/Directions.h"
#include "game/streams/NetworkStateStream.h"

namespace game::wire {

// Decodes the frames both sides handle alike and publishes their contents on NetworkStateStream.
// decodeFrame() cuts the payload out of the receive buffer and picks a decoder by code; the
// decoder parses the text, checks the value and publishes it. Whatever fails a check goes to
// drop(), which logs it at a limited rate and returns Dropped, so a decoder can return its result
// directly. The gate behind that limit belongs to the network session and is used under dropMutex.
DecodeOutcome drop(GameInfo code, std::string_view payload, std::string_view reason) {
  // A peer that sends the same bad frame without end gets a few lines a second, and a count.
  const std::string kind = std::string(gameInfoName(code)) + " frame (" + std::string(reason) + ")";
  const auto second =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  std::vector<engine::RateGate::Held> held;
  auto& network = NetworkSession::get();
  std::lock_guard lock(network.dropMutex);
  // The key is the frame's name and the reason, without the payload, so bad frames with changing
  // contents still count as one kind. For a skin of "abc" the reason part is "not an integer".
  const bool admitted = network.dropGate.admit(kind, second, held);
  for (const auto& h : held)
    WireLog::write("dropped " + std::to_string(h.count) + " more " + h.kind + " in one second");
  // The payload comes from the peer, so it passes through printable() before it enters the log.
  if (admitted) WireLog::write("dropped " + kind + ": \"" + WireLog::printable(payload) + "\"");
  return DecodeOutcome::Dropped;
}

DecodeOutcome decodeSkin(std::string_view payload) {
  const auto skin = ConvertToInteger(payload);
  if (!skin) return drop(GameInfo::SKIN, payload, "not an integer");
  // Checked before the cast below, so no number outside the known skins becomes a DetonautSkins
  // value.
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

// The frame's arrival is the whole message, so a payload, if there is one, is ignored and the
// frame is not dropped for it.
DecodeOutcome decodeBombExplosion(std::string_view /*payload*/) {
  NetworkStateStream::setBombExplosion();
  return DecodeOutcome::Published;
}

DecodeOutcome decodeBombPosition(std::string_view payload) {
  const auto position = ConvertToVector2(payload);
  // Nothing is published for text that does not parse, so subscribers do not see a made-up
  // position such as 0,0.
  if (!position) return drop(GameInfo::BOMB_POSITION, payload, "not a position");
  NetworkStateStream::setBombPosition(*position);
  return DecodeOutcome::Published;
}

DecodeOutcome decodePlayerDeath(std::string_view payload) {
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
  // Text can have the right form and still carry a direction the game does not have, so this is a
  // second check with its own reason. The two reasons are also counted apart by the gate in
  // drop().
  if (!isDirection(info->direction)) return drop(GameInfo::PLAYER_MOVE, payload, "no such direction");
  NetworkStateStream::setPlayerVelocity(*info);
  return DecodeOutcome::Published;
}

DecodeOutcome decodeFrame(std::span<const std::uint8_t> buffer, int length, GameInfo code, OwnDecoder own) {
  const auto text = payloadText(buffer, length);
  // With a bad length there is no payload to show, so an empty one is logged. This comes before
  // the switch, so neither the shared decoders nor own see such a frame.
  if (!text) return drop(code, {}, "length outside the receive buffer");
  const std::string_view payload = *text;
  switch (code) {
    case GameInfo::SKIN:
      return decodeSkin(payload);
    case GameInfo::NEW_LEVEL_DATA:
      return decodeNewLevelData(payload);
    case GameInfo::BOMB_EXPLOSION:
      return decodeBombExplosion(payload);
    case GameInfo::BOMB_POSITION:
      return decodeBombPosition(payload);
    case GameInfo::PLAYER_DEATH:
      return decodePlayerDeath(payload);
    case GameInfo::PLAYER_SYNC:
      return decodePlayerSync(payload);
    case GameInfo::PLAYER_MOVE:
      return decodePlayerMove(payload);
    default:
      // Codes without a case above belong to the caller's side. own gets the payload already cut
      // out and decides the outcome, including for a code it does not know.
      return own(code, payload);
  }
}

}  // namespace game::wire
