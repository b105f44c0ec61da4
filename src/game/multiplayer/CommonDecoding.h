// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/multiplayer/DecodeOutcome.h"
#include "game/streams/GameInfo.h"

// Decoding of the messages both roles receive, shared by MultiplayerTcpClient::checkData and
// MultiplayerTcpServer::checkData through decodeFrame. Each function takes the payload text,
// checks it, and publishes on the network streams only a well-formed message.
namespace game::wire {

/// Lines a second that say a frame of one code was dropped for one reason; beyond them one
/// line a second counts the rest.
inline constexpr std::size_t kDropLinesPerSecond = 20;

/// Logs that a frame of `code` was dropped, and why; returns Dropped.
DecodeOutcome drop(GameInfo code, std::string_view payload, std::string_view reason);

/// A role's decoder of the messages only it receives.
using OwnDecoder = DecodeOutcome (*)(GameInfo code, std::string_view payload);

/// One received frame: its payload checked against the receive buffer, then a message both
/// roles receive decoded here and any other by `own`.
DecodeOutcome decodeFrame(std::span<const std::uint8_t> buffer, int length, GameInfo code, OwnDecoder own);

DecodeOutcome decodeSkin(std::string_view payload);
DecodeOutcome decodeNewLevelData(std::string_view payload);
DecodeOutcome decodeBombExplosion(std::string_view payload);
DecodeOutcome decodeBombPosition(std::string_view payload);
DecodeOutcome decodePlayerDeath(std::string_view payload);
DecodeOutcome decodePlayerSync(std::string_view payload);
DecodeOutcome decodePlayerMove(std::string_view payload);

}  // namespace game::wire
