#pragma once
#include <string_view>

#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/GameInfo.h"

// Decoding of the messages both roles receive, shared by MultiplayerTcpClient::checkData and
// MultiplayerTcpServer::checkData. Each function takes the payload text, checks it, and
// publishes on the network streams only a well-formed message.
namespace game::wire {

/// Logs that a frame of `code` was dropped, and why; returns Dropped.
DecodeOutcome drop(GameInfo code, std::string_view payload, std::string_view reason);

DecodeOutcome decodeSkin(std::string_view payload);
DecodeOutcome decodeNewLevelData(std::string_view payload);
DecodeOutcome decodeBombExplosion(std::string_view payload);
DecodeOutcome decodeBombPosition(std::string_view payload);
DecodeOutcome decodePlayerDeath(std::string_view payload);
DecodeOutcome decodePlayerSync(std::string_view payload);
DecodeOutcome decodePlayerMove(std::string_view payload);

}  // namespace game::wire
