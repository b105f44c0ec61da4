// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A battle for up to four devices over TCP: who plays each place, what the host chose,
// and the place-tagged traffic of the heroes. The host (device 0) assigns the places and
// relays every device's hero messages to the others (BattleHost); a device that joined
// learns its number and the places from the host and decodes the battle messages here.
//
// Gameplay meets it through plain questions (is this place a hero's, is it played here,
// which seat steers it) and through the streams below, one per kind of hero message, each
// carrying the place it concerns; every subscriber that touches scene objects asks for
// delivery on the main thread. While no session is active every question answers as a
// two-device game always did, so the campaign and the two-device game are unchanged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "game/multiplayer/DecodeOutcome.h"
#include "game/multiplayer/battle/BattleWire.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/GameInfo.h"

namespace game {

class BattleSession {
 public:
  enum class Role { None, Host, Client };

  /// The host's side of a session: device 0, its own `localPlayers` (1 or 2).
  static void beginHost(int localPlayers, const std::string& name);
  /// A joining device's side, before the host assigned its number.
  static void beginClient(int localPlayers, const std::string& name);
  /// No session any more: every question answers as in a two-device game.
  static void end();

  static Role role();
  static bool active() { return role() != Role::None; }
  static bool isHost() { return role() == Role::Host; }
  static bool isClient() { return role() == Role::Client; }
  /// This device's number: 0 on the host, 1 to 3 once the host assigned it, -1 before.
  static int device();
  static int localPlayers();
  static std::string name();

  // ---- places ----
  /// The owner of every place (a device number or battlewire::kBotOwner).
  static void setPlaces(const std::vector<int>& owners);
  static std::vector<int> owners();
  static int placeCount();
  /// The device whose hero holds `place`; kBotOwner for a bot or a place beyond the count.
  static int ownerOf(int place);
  static bool isHeroPlace(int place) { return ownerOf(place) != battlewire::kBotOwner; }
  /// Whether the hero of `place` is played on this device.
  static bool isLocalPlace(int place);
  /// The local seat (1 or 2) that steers `place` when this device has two players, else 0.
  static int localSeatOf(int place);
  /// The place's device left: a bot plays it from now on.
  static void placeToBot(int place);

  // ---- the host's choices ----
  static void setSettings(const battlewire::Settings& settings);
  static battlewire::Settings settings();

  // ---- hero messages ----
  /// A local hero's message, as the two-device game builds it (PLAYER_MOVE, BOMB_POSITION,
  /// BOMB_EXPLOSION, PLAYER_DEATH): sent instead as the same message tagged with its place
  /// (a move also stamped with the battle's clock once this device knows it).
  /// False for a message that has no place-tagged form (it is not sent).
  static bool sendFromHero(std::int32_t playerNumber, const DetonautDTO& message);
  /// Sends on this device's role stream (the host's reaches every device).
  static void send(const DetonautDTO& message);

  struct Move {
    int place;
    engine::Vec2 position;
    int direction;
    /// Steady seconds at which the message arrived (set by publishMove when left 0), so
    /// that its wait for the main thread is not taken for part of its journey.
    double receivedAt = 0.0;
    /// The battle's clock when the hero made the move (BattleClock), when it was sent so.
    std::optional<std::int64_t> stampMs;
  };
  struct Bomb {
    int place;
    engine::Vec2 position;
  };
  static engine::rx::Observable<Move> moves();
  static engine::rx::Observable<Bomb> bombs();
  static engine::rx::Observable<int> detonations();
  static engine::rx::Observable<int> deaths();
  static engine::rx::Observable<battlewire::PlaceLeft> leftPlaces();
  static void publishMove(const Move& m);
  static void publishBomb(const Bomb& b);
  static void publishDetonation(int place);
  static void publishDeath(int place);
  static void publishLeft(const battlewire::PlaceLeft& left);

  // ---- the match's end, decided by the host ----
  static void setMatchResult(int winner);
  /// The winner the host announced (0: a draw), taken once.
  static std::optional<int> takeMatchResult();

  // ---- round trips ----
  static void setLobby(const std::vector<battlewire::LobbyEntry>& entries);
  static std::vector<battlewire::LobbyEntry> lobby();
  /// This device's own measured round trip to the host, ms (-1 while unknown; 0 on the host).
  static int ownRoundTripMs();
  /// How long a message of `place`'s hero takes to show here, estimated from the round
  /// trips: half of each leg it travels (to the host, then from the host), in seconds.
  static float delayOfPlaceSeconds(int place);
  /// How old a move of `place`'s hero is at `nowSeconds` (steady): told by its stamp when
  /// it has one and the battle's clock is known here, else delayOfPlaceSeconds.
  static float ageOfMove(const Move& move, double nowSeconds);

  /// Decodes a battle message that reached this joining device. Codes that are no battle
  /// message are Ignored; a malformed one is Dropped.
  static DecodeOutcome decodeOnClient(GameInfo code, std::string_view payload);
};

}  // namespace game
