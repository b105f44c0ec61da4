// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/battle/BattleWire.h"

#include <cctype>
#include <cmath>

#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/PayloadEncoding.h"

namespace game::battlewire {

namespace {

// Writes each battle message as a text payload under its GameInfo code and reads such payloads
// back. The writers join fields with ':' (lists with ',' and ';') and do not check ranges, while
// the readers split at the same separators, insist on the exact number of fields and put the
// values through the range, position and name checks here. One bad field makes the whole read
// nullopt, so a caller never gets a half-filled value. Nothing is kept between calls.
std::optional<int> intIn(std::string_view text, int lowest, int highest) {
  const auto value = parseInt32(text);
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return *value;
}

// NaN compares false with everything, so the distance test alone would let it through; the finite
// test has to stand beside it. A coordinate of exactly kFarthest is still accepted.
std::optional<engine::Vec2> positionIn(std::string_view text) {
  const auto p = ConvertToVector2(text);
  if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return std::nullopt;
  if (std::fabs(p->x) > kFarthest || std::fabs(p->y) > kFarthest) return std::nullopt;
  return p;
}

// The battle's codes are the letters "A" to "O": a payload must hold no capital letter, or
// the frame would end at it. Names go lower case, and exponents are written "e".
std::string position(engine::Vec2 at) {
  std::string text = formatVector2(at);
  // The cast to unsigned char is needed because tolower is undefined for a negative char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Puts the separator only between parts: "0", "2", "-1" with ',' give "0,2,-1", and an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

// Besides capitals this keeps out ':', ',' and ';', so a name can never add a field or an entry to
// the payload that carries it.
bool isTravellingName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if ((!std::islower(u) && !std::isdigit(u)) && c != ' ' && c != '-' && c != '_') return false;
  }
  return true;
}

// Drops what cannot travel instead of replacing it, and counts only the characters kept towards
// the limit: "Red, Fox!" becomes "red fox". The result passes isTravellingName, which the readers
// demand.
std::string travellingName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (out.size() == kMaxNameLength) break;
    const auto u = static_cast<unsigned char>(c);
    // The test against 128 drops every byte of a multi-byte UTF-8 character, whatever the locale
    // makes of isalnum.
    if (u < 128 && (std::isalnum(u) || c == ' ' || c == '-' || c == '_'))
      out += static_cast<char>(std::tolower(u));
  }
  return out.empty() ? std::string("player") : out;
}

// ---- writing ---------------------------------------------------------------------------------

DetonautDTO join(const Join& j) {
  return DetonautDTO(formatInt(j.players) + ":" + travellingName(j.name), GameInfo::BATTLE_JOIN);
}

// Device 2 with owners 0, 0, 2 and a bot is written "2:0,0,2,-1"; the position in the list is the
// place number.
DetonautDTO places(const Places& p) {
  std::vector<std::string> owners;
  for (const int o : p.owners) owners.push_back(formatInt(o));
  return DetonautDTO(formatInt(p.device) + ":" + joined(owners, ','), GameInfo::BATTLE_PLACES);
}

DetonautDTO settings(const Settings& s) {
  return DetonautDTO(
      formatInt(s.places) + ":" + formatInt(s.wins) + ":" + formatInt(s.arena) + ":" + formatInt(s.botLevel),
      GameInfo::BATTLE_SETTINGS);
}

DetonautDTO placeMove(const PlaceMove& m) {
  return DetonautDTO(formatInt(m.place) + ":" + position(m.position) + ":" + formatInt(m.direction),
                     GameInfo::PLACE_MOVE);
}

DetonautDTO placeBomb(const PlaceAt& b) {
  return DetonautDTO(formatInt(b.place) + ":" + position(b.position), GameInfo::PLACE_BOMB);
}

DetonautDTO placeDetonate(int place) { return DetonautDTO(formatInt(place), GameInfo::PLACE_DETONATE); }
DetonautDTO placeDeath(int place) { return DetonautDTO(formatInt(place), GameInfo::PLACE_DEATH); }

DetonautDTO placeLeft(const PlaceLeft& l) {
  return DetonautDTO(formatInt(l.place) + ":" + formatInt(l.botId), GameInfo::PLACE_LEFT);
}

DetonautDTO ping(std::int32_t token) { return DetonautDTO(formatInt(token), GameInfo::BATTLE_PING); }
DetonautDTO pong(std::int32_t token) { return DetonautDTO(formatInt(token), GameInfo::BATTLE_PONG); }

// Fields are parted by ',' and entries by ';', as in "0,2,0,red;1,1,35,blue". No entries give an
// empty payload, which readLobby takes as an empty lobby.
DetonautDTO lobby(const std::vector<LobbyEntry>& entries) {
  std::vector<std::string> parts;
  for (const auto& e : entries)
    parts.push_back(formatInt(e.device) + "," + formatInt(e.players) + "," + formatInt(e.roundTripMs) + "," +
                    travellingName(e.name));
  return DetonautDTO(joined(parts, ';'), GameInfo::BATTLE_LOBBY);
}

DetonautDTO matchResult(int winner) { return DetonautDTO(formatInt(winner), GameInfo::MATCH_RESULT); }

DetonautDTO clockAsk(std::int32_t token) { return DetonautDTO(formatInt(token), GameInfo::BATTLE_CLOCK_ASK); }

// The reading is 64 bits wide, hence std::to_string beside formatInt for the 32-bit token.
DetonautDTO clock(const ClockReading& reading) {
  return DetonautDTO(formatInt(reading.token) + ":" + std::to_string(reading.hostMs), GameInfo::BATTLE_CLOCK);
}

// The stamp goes last, after a complete placeMove payload; readPlaceMoveAt relies on that order to
// cut it off again.
DetonautDTO placeMoveAt(const StampedMove& m) {
  return DetonautDTO(formatInt(m.move.place) + ":" + position(m.move.position) + ":" +
                         formatInt(m.move.direction) + ":" + std::to_string(m.stampMs),
                     GameInfo::PLACE_MOVE_AT);
}

// ---- reading ---------------------------------------------------------------------------------

std::optional<Join> readJoin(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto players = intIn(parts[0], 1, 2);
  if (!players || !isTravellingName(parts[1])) return std::nullopt;
  return Join{*players, std::string(parts[1])};
}

std::optional<Places> readPlaces(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 2) return std::nullopt;
  // Starts at 1 because 0 is the host, which hands out the numbers and is never given one.
  const auto device = intIn(parts[0], 1, kMaxDevices - 1);
  if (!device) return std::nullopt;
  const auto owners = splitPayload(parts[1], ',');
  if (owners.size() < 2 || owners.size() > static_cast<std::size_t>(kMaxPlaces)) return std::nullopt;
  Places out{*device, {}};
  for (const auto o : owners) {
    // The same owner may stand at several places, since one device can bring two players;
    // kBotOwner (-1) is the lowest value allowed.
    const auto owner = intIn(o, kBotOwner, kMaxDevices - 1);
    if (!owner) return std::nullopt;
    out.owners.push_back(*owner);
  }
  return out;
}

std::optional<Settings> readSettings(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 4) return std::nullopt;
  const auto places = intIn(parts[0], 2, kMaxPlaces);
  const auto wins = intIn(parts[1], 1, 9);
  const auto arena = intIn(parts[2], 0, 63);
  const auto level = intIn(parts[3], 0, 9);
  // These ask whether a value was read, not whether it is zero: arena 0 and level 0 pass.
  if (!places || !wins || !arena || !level) return std::nullopt;
  return Settings{*places, *wins, *arena, *level};
}

std::optional<PlaceMove> readPlaceMove(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  // A stamped move has four fields and is refused here, so readPlaceMoveAt must take the stamp off
  // before calling this.
  if (parts.size() != 3) return std::nullopt;
  const auto place = intIn(parts[0], 0, kMaxPlaces - 1);
  const auto at = positionIn(parts[1]);
  const auto direction = intIn(parts[2], 0, 4);
  if (!place || !at || !direction) return std::nullopt;
  return PlaceMove{*place, *at, *direction};
}

std::optional<PlaceAt> readPlaceBomb(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto place = intIn(parts[0], 0, kMaxPlaces - 1);
  const auto at = positionIn(parts[1]);
  if (!place || !at) return std::nullopt;
  return PlaceAt{*place, *at};
}

std::optional<int> readPlace(std::string_view payload) { return intIn(payload, 0, kMaxPlaces - 1); }

std::optional<PlaceLeft> readPlaceLeft(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto place = intIn(parts[0], 0, kMaxPlaces - 1);
  const auto id = intIn(parts[1], 0, 9999);
  if (!place || !id) return std::nullopt;
  return PlaceLeft{*place, *id};
}

// Any 32-bit number will do, negative ones included: no range applies to a token.
std::optional<std::int32_t> readToken(std::string_view payload) { return parseInt32(payload); }

std::optional<std::vector<LobbyEntry>> readLobby(std::string_view payload) {
  std::vector<LobbyEntry> out;
  // Answered before the split, because an entry without its four fields is refused below.
  if (payload.empty()) return out;
  for (const auto entry : splitPayload(payload, ';')) {
    const auto fields = splitPayload(entry, ',');
    if (fields.size() != 4) return std::nullopt;
    const auto device = intIn(fields[0], 0, kMaxDevices - 1);
    const auto players = intIn(fields[1], 1, 2);
    // -1 is a valid value here: the round trip has not been measured yet.
    const auto rtt = intIn(fields[2], -1, 60000);
    if (!device || !players || !rtt || !isTravellingName(fields[3])) return std::nullopt;
    out.push_back({*device, *players, *rtt, std::string(fields[3])});
  }
  if (out.size() > static_cast<std::size_t>(kMaxDevices)) return std::nullopt;
  return out;
}

// The highest value is kMaxPlaces itself, not one less as for a place number, because 0 is taken
// by the draw.
std::optional<int> readMatchResult(std::string_view payload) { return intIn(payload, 0, kMaxPlaces); }

std::optional<ClockReading> readClock(std::string_view payload) {
  const auto parts = splitPayload(payload, ':');
  if (parts.size() != 2) return std::nullopt;
  const auto token = parseInt32(parts[0]);
  // kLatestStampMs is the largest 32-bit int, so the cast loses nothing and a larger number
  // already fails in parseInt32.
  const auto ms = intIn(parts[1], 0, static_cast<int>(kLatestStampMs));
  if (!token || !ms) return std::nullopt;
  return ClockReading{*token, *ms};
}

std::optional<StampedMove> readPlaceMoveAt(std::string_view payload) {
  // Cuts at the last ':' so that readPlaceMove checks the rest: "1:<position>:3:52000" gives the
  // move "1:<position>:3" and the stamp 52000. A move without a stamp loses its direction to the
  // cut and is refused for having two fields.
  const std::size_t last = payload.rfind(':');
  if (last == std::string_view::npos) return std::nullopt;
  const auto move = readPlaceMove(payload.substr(0, last));
  const auto ms = intIn(payload.substr(last + 1), 0, static_cast<int>(kLatestStampMs));
  if (!move || !ms) return std::nullopt;
  return StampedMove{*move, *ms};
}

}  // namespace game::battlewire
