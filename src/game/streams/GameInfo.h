// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace game {

// Message codes. Each value is also the byte that opens and closes its frame on the
// wire, which is why every code is a printable ASCII character. The numbers are sent:
// they stay whatever the names become.
enum class GameInfo : std::int32_t {
  MAP = 63,             // '?'
  MAP_FINISH = 62,      // '>' (the map actually ends with a MAP of type FINISH_MAP)
  PLAYER_MOVE = 61,     // '='
  PLAYER_SYNC = 60,     // '<'
  PLAYER_DEATH = 59,    // ';'
  PLAYER_DATA = 43,     // '+'
  BOMB_POSITION = 42,   // '*'
  BOMB_EXPLOSION = 41,  // ')'
  ENEMY_SPAWN = 40,     // '('
  ENEMY_INFO = 39,      // '\''
  ENEMY_DEATH = 38,     // '&'
  TIMER_SYNC = 37,      // '%'
  POINTS_SYNC = 36,     // '$'
  NEW_LEVEL_DATA = 35,  // '#'
  GAME_SYNC = 34,       // '"'
  POWER_UP_SYNC = 33,   // '!'
  SKIN = 32,            // ' '
  // Added after the first release, so it stands after the older codes: the first frame
  // each side sends, naming the game and its protocol version (see Handshake).
  HELLO = 64,  // '@'
  // Battle for up to four devices.
  BATTLE_JOIN = 65,      // 'A' a device asks the host for places: its players and name
  BATTLE_PLACES = 66,    // 'B' the host: the receiving device's number and every place's owner
  BATTLE_SETTINGS = 67,  // 'C' the host: places, win target, arena, bot level
  PLACE_MOVE = 68,       // 'D' a hero of a place moved
  PLACE_BOMB = 69,       // 'E' a hero of a place planted a bomb
  PLACE_DETONATE = 70,   // 'F' a hero of a place fired its remote-controlled bomb
  PLACE_DEATH = 71,      // 'G' a hero of a place died
  PLACE_LEFT = 72,       // 'H' the host: a place's device left; a bot plays it on
  BATTLE_PING = 73,      // 'I' round-trip probe
  BATTLE_PONG = 74,      // 'J' its answer
  BATTLE_LOBBY = 75,     // 'K' the host: the devices that joined and their round trips
  MATCH_RESULT = 76,     // 'L' the host: who won the match (0: a draw)
  // The battle's clock, added after the first battle codes, so it stands after them.
  BATTLE_CLOCK_ASK = 77,  // 'M' a device asks the host's clock
  BATTLE_CLOCK = 78,      // 'N' the host: its clock, answering a device's question
  PLACE_MOVE_AT = 79,     // 'O' a hero of a place moved, stamped with the battle's clock
};

/// The member name of `code`, or "unknown" for a byte that is no message code.
constexpr std::string_view gameInfoName(GameInfo code) {
  switch (code) {
    case GameInfo::MAP:
      return "MAP";
    case GameInfo::MAP_FINISH:
      return "MAP_FINISH";
    case GameInfo::PLAYER_MOVE:
      return "PLAYER_MOVE";
    case GameInfo::PLAYER_SYNC:
      return "PLAYER_SYNC";
    case GameInfo::PLAYER_DEATH:
      return "PLAYER_DEATH";
    case GameInfo::PLAYER_DATA:
      return "PLAYER_DATA";
    case GameInfo::BOMB_POSITION:
      return "BOMB_POSITION";
    case GameInfo::BOMB_EXPLOSION:
      return "BOMB_EXPLOSION";
    case GameInfo::ENEMY_SPAWN:
      return "ENEMY_SPAWN";
    case GameInfo::ENEMY_INFO:
      return "ENEMY_INFO";
    case GameInfo::ENEMY_DEATH:
      return "ENEMY_DEATH";
    case GameInfo::TIMER_SYNC:
      return "TIMER_SYNC";
    case GameInfo::POINTS_SYNC:
      return "POINTS_SYNC";
    case GameInfo::NEW_LEVEL_DATA:
      return "NEW_LEVEL_DATA";
    case GameInfo::GAME_SYNC:
      return "GAME_SYNC";
    case GameInfo::POWER_UP_SYNC:
      return "POWER_UP_SYNC";
    case GameInfo::SKIN:
      return "SKIN";
    case GameInfo::HELLO:
      return "HELLO";
    case GameInfo::BATTLE_JOIN:
      return "BATTLE_JOIN";
    case GameInfo::BATTLE_PLACES:
      return "BATTLE_PLACES";
    case GameInfo::BATTLE_SETTINGS:
      return "BATTLE_SETTINGS";
    case GameInfo::PLACE_MOVE:
      return "PLACE_MOVE";
    case GameInfo::PLACE_BOMB:
      return "PLACE_BOMB";
    case GameInfo::PLACE_DETONATE:
      return "PLACE_DETONATE";
    case GameInfo::PLACE_DEATH:
      return "PLACE_DEATH";
    case GameInfo::PLACE_LEFT:
      return "PLACE_LEFT";
    case GameInfo::BATTLE_PING:
      return "BATTLE_PING";
    case GameInfo::BATTLE_PONG:
      return "BATTLE_PONG";
    case GameInfo::BATTLE_LOBBY:
      return "BATTLE_LOBBY";
    case GameInfo::MATCH_RESULT:
      return "MATCH_RESULT";
    case GameInfo::BATTLE_CLOCK_ASK:
      return "BATTLE_CLOCK_ASK";
    case GameInfo::BATTLE_CLOCK:
      return "BATTLE_CLOCK";
    case GameInfo::PLACE_MOVE_AT:
      return "PLACE_MOVE_AT";
  }
  return "unknown";
}

/// The byte that frames messages of `code`.
constexpr std::uint8_t frameByte(GameInfo code) { return static_cast<std::uint8_t>(code); }

}  // namespace game
