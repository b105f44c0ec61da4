// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payloads of the messages a battle for up to four devices adds to the wire (codes 65
// to 79 in GameInfo). Every field is checked on reading: a payload that is not exactly
// the expected form, or holds a value out of range, reads as nullopt and the frame is
// dropped (on the host, with the device that sent it).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/streams/DetonautDTO.h"

namespace game::battlewire {

inline constexpr int kMaxPlaces = 4;
/// A place that no device's hero holds: a bot plays it.
inline constexpr int kBotOwner = -1;
/// The host is device 0; the devices that join it are 1 to 3.
inline constexpr int kMaxDevices = 4;
inline constexpr std::size_t kMaxNameLength = 16;
/// Beyond any arena: a reported position farther out is no position at all.
inline constexpr float kFarthest = 1000.0f;

struct Join {
  int players = 1;  // 1 or 2 local players
  std::string name;
};

struct Places {
  int device = 0;           // the receiving device's number
  std::vector<int> owners;  // per place: the device whose hero it is, or kBotOwner
};

struct Settings {
  int places = 2;    // 2 to 4
  int wins = 2;      // 1 to 9
  int arena = 0;     // index into the arena list, 0 to 63
  int botLevel = 0;  // 0 to 9
  bool operator==(const Settings&) const = default;
};

struct PlaceMove {
  int place = 0;
  engine::Vec2 position;
  int direction = 4;  // a Directions value, 0 to 4
};

/// A move stamped with the battle's clock (BattleClock) at the moment the hero made it.
struct StampedMove {
  PlaceMove move;
  std::int64_t stampMs = 0;  // 0 to kLatestStampMs
};

/// The battle's clock reading the host answers a device's question with.
struct ClockReading {
  std::int32_t token = 0;
  std::int64_t hostMs = 0;  // 0 to kLatestStampMs
};

/// A battle's clock counts from the host's start; it stays below this (24 days).
inline constexpr std::int64_t kLatestStampMs = 2147483647;

struct PlaceAt {
  int place = 0;
  engine::Vec2 position;
};

struct PlaceLeft {
  int place = 0;
  int botId = 0;  // the id of the bot that plays the place on
};

struct LobbyEntry {
  int device = 0;
  int players = 1;
  int roundTripMs = -1;  // -1 while not measured
  std::string name;
  bool operator==(const LobbyEntry&) const = default;
};

/// A name that can travel: 1 to kMaxNameLength small letters, digits, spaces, "-" and "_"
/// (a capital letter may be the code of the frame that carries it).
bool isTravellingName(std::string_view name);
/// `name` cut to what can travel, in small letters ("player" when nothing is left).
std::string travellingName(std::string_view name);

DetonautDTO join(const Join& j);
DetonautDTO places(const Places& p);
DetonautDTO settings(const Settings& s);
DetonautDTO placeMove(const PlaceMove& m);
DetonautDTO placeBomb(const PlaceAt& b);
DetonautDTO placeDetonate(int place);
DetonautDTO placeDeath(int place);
DetonautDTO placeLeft(const PlaceLeft& l);
DetonautDTO ping(std::int32_t token);
DetonautDTO pong(std::int32_t token);
DetonautDTO lobby(const std::vector<LobbyEntry>& entries);
DetonautDTO matchResult(int winner);
DetonautDTO clockAsk(std::int32_t token);
DetonautDTO clock(const ClockReading& reading);
DetonautDTO placeMoveAt(const StampedMove& m);

std::optional<Join> readJoin(std::string_view payload);
std::optional<Places> readPlaces(std::string_view payload);
std::optional<Settings> readSettings(std::string_view payload);
std::optional<PlaceMove> readPlaceMove(std::string_view payload);
std::optional<PlaceAt> readPlaceBomb(std::string_view payload);
/// PLACE_DETONATE and PLACE_DEATH: a place number alone.
std::optional<int> readPlace(std::string_view payload);
std::optional<PlaceLeft> readPlaceLeft(std::string_view payload);
std::optional<std::int32_t> readToken(std::string_view payload);
std::optional<std::vector<LobbyEntry>> readLobby(std::string_view payload);
/// 0 (a draw) to 4.
std::optional<int> readMatchResult(std::string_view payload);
std::optional<ClockReading> readClock(std::string_view payload);
std::optional<StampedMove> readPlaceMoveAt(std::string_view payload);

}  // namespace game::battlewire
