#include "game/multiplayer/MuliplayerTCPSerwer.h"

#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/FrameReceiver.h"
#include "game/multiplayer/PayloadDecoding.h"

namespace game {

DecodeOutcome MuliplayerTCPSerwer::checkData(std::span<const std::uint8_t> buffer, int length,
                                             GameInfo code) {
  const auto text = payloadText(buffer, length);
  if (!text) return wire::drop(code, {}, "length outside the receive buffer");
  const std::string_view payload = *text;

  switch (code) {
    case GameInfo::SKIN:
      return wire::decodeSkin(payload);
    case GameInfo::NEW_LEVEL_DATA:
      return wire::decodeNewLevelData(payload);
    case GameInfo::BOMB_EXPOLSION:
      return wire::decodeBombExplosion(payload);
    case GameInfo::BOMB_POSITION:
      return wire::decodeBombPosition(payload);
    case GameInfo::PLAYER_DEATH:
      return wire::decodePlayerDeath(payload);
    case GameInfo::PLAYER_SYNC:
      return wire::decodePlayerSync(payload);
    case GameInfo::PLAYER_MOVE:
      return wire::decodePlayerMove(payload);
    default:
      return DecodeOutcome::Ignored;  // host-only messages, GAME_SYNC and unknown codes
  }
}

void MuliplayerTCPSerwer::receiveFrames(ByteSource& source) {
  FrameReceiver receiver(kReceiveBufferSize, [](std::span<const std::uint8_t> buffer, int length,
                                                GameInfo code) { checkData(buffer, length, code); });
  receiver.run(source);
}

}  // namespace game
