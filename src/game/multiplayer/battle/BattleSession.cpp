// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/battle/BattleSession.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/rx/EventStream.h"
#include "game/multiplayer/CommonDecoding.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/battle/BattleClock.h"
#include "game/multiplayer/battle/BattleSessionState.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

using battlewire::kBotOwner;

using State = BattleSessionState::Match;
using Streams = BattleSessionState::Streams;

// Keeps one device's view of the battle: its role and number, who owns each place, the settings,
// the lobby's round trips and the result. A local hero's messages are rewritten for its place and
// sent by role; on a joining device decodeOnClient turns incoming frames into changes of this
// state or into stream events, which the host's judge publishes directly. The match data is
// guarded by one mutex that is not recursive, so methods that lock must not be called while it is
// held. Events are published outside it, so a subscriber may call back in. beginHost or
// beginClient starts from a blank match and end clears it.
std::mutex& lock() { return NetworkSession::get().battleSession->mutex; }

State& state() { return NetworkSession::get().battleSession->match; }

Streams& streams() { return NetworkSession::get().battleSession->streams; }

// Seconds on the steady clock, the same source BattleHost reads when it answers clock questions;
// the two must stay alike.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 0 for the host, -1 for a device that is not listed; callers must treat a negative result as
// unknown.
int roundTripOf(const std::vector<battlewire::LobbyEntry>& lobby, int device) {
  if (device == 0) return 0;
  for (const auto& e : lobby)
    if (e.device == device) return e.roundTripMs;
  return -1;
}

}  // namespace

void BattleSession::beginHost(int localPlayers, const std::string& name) {
  std::lock_guard g(lock());
  // Replaces the match but not the streams, so subscriptions last from one battle to the next.
  state() = State{};
  state().role = Role::Host;
  state().device = 0;
  // A count outside the range is corrected rather than refused: 0 becomes 1 and 5 becomes 2.
  state().localPlayers = std::clamp(localPlayers, 1, 2);
  state().name = battlewire::travellingName(name);
  BattleClock::startAsHost(steadySeconds());
}

void BattleSession::beginClient(int localPlayers, const std::string& name) {
  std::lock_guard g(lock());
  state() = State{};
  // The device number keeps its default until the host's BATTLE_PLACES message brings the real
  // one.
  state().role = Role::Client;
  state().localPlayers = std::clamp(localPlayers, 1, 2);
  state().name = battlewire::travellingName(name);
  BattleClock::startAsDevice();
}

void BattleSession::end() {
  std::lock_guard g(lock());
  state() = State{};
  BattleClock::stop();
}

BattleSession::Role BattleSession::role() {
  std::lock_guard g(lock());
  return state().role;
}

int BattleSession::device() {
  std::lock_guard g(lock());
  return state().device;
}

int BattleSession::localPlayers() {
  std::lock_guard g(lock());
  return state().localPlayers;
}

std::string BattleSession::name() {
  std::lock_guard g(lock());
  return state().name;
}

// ---- places ----------------------------------------------------------------------------------

void BattleSession::setPlaces(const std::vector<int>& owners) {
  std::lock_guard g(lock());
  state().owners = owners;
  // Owners beyond the largest table are cut off, so placeCount never exceeds kMaxPlaces.
  if (state().owners.size() > static_cast<std::size_t>(battlewire::kMaxPlaces))
    state().owners.resize(battlewire::kMaxPlaces);
}

std::vector<int> BattleSession::owners() {
  std::lock_guard g(lock());
  return state().owners;
}

int BattleSession::placeCount() {
  std::lock_guard g(lock());
  return static_cast<int>(state().owners.size());
}

int BattleSession::ownerOf(int place) {
  std::lock_guard g(lock());
  const auto& o = state().owners;
  // A place outside the table counts as a bot's, so callers may pass a number straight from a
  // message.
  if (place < 0 || static_cast<std::size_t>(place) >= o.size()) return kBotOwner;
  return o[static_cast<std::size_t>(place)];
}

bool BattleSession::isLocalPlace(int place) {
  const int owner = ownerOf(place);
  // Bots are ruled out first, so a bot's place is never local whatever the device number is. Both
  // calls lock for themselves.
  return owner != kBotOwner && owner == device();
}

// Seats count from 1 and only matter with two local players; 0 means one player or a place that is
// not local. On device 0 with owners 0, 1, 0, place 0 is seat 1, place 2 is seat 2 and place 1
// gives 0.
int BattleSession::localSeatOf(int place) {
  if (localPlayers() < 2 || !isLocalPlace(place)) return 0;
  int seat = 0;
  for (int p = 0; p <= place; ++p)
    if (isLocalPlace(p)) ++seat;
  return seat;
}

void BattleSession::placeToBot(int place) {
  std::lock_guard g(lock());
  auto& o = state().owners;
  // A place outside the table is ignored.
  if (place >= 0 && static_cast<std::size_t>(place) < o.size())
    o[static_cast<std::size_t>(place)] = kBotOwner;
}

// ---- the host's choices ----------------------------------------------------------------------

void BattleSession::setSettings(const battlewire::Settings& settings) {
  std::lock_guard g(lock());
  state().settings = settings;
}

battlewire::Settings BattleSession::settings() {
  std::lock_guard g(lock());
  return state().settings;
}

// ---- hero messages ---------------------------------------------------------------------------

void BattleSession::send(const DetonautDTO& message) {
  // With neither role nothing is sent. On the host this ends in BattleHost's subscription, which
  // locks the host mutex, so do not call it with that mutex held.
  if (isHost())
    ServerStateStream::send(message);
  else if (isClient())
    ClientStateStream::send(message);
}

// Translates a hero's message of the two-device kind into one that names its place. False means
// nothing was sent: the place is not local, the payload is unreadable or the kind has no
// counterpart.
bool BattleSession::sendFromHero(std::int32_t playerNumber, const DetonautDTO& message) {
  // Players count from 1 and places from 0, so player 3 has place 2.
  const int place = playerNumber - 1;
  if (message.data.empty() || !isLocalPlace(place)) return false;
  const auto code = static_cast<GameInfo>(message.data.front());
  const std::string_view payload = message.payload();
  switch (code) {
    case GameInfo::PLAYER_MOVE: {
      const auto m = ConvertToMovementInfo(payload);
      if (!m) return false;
      const battlewire::PlaceMove move{place, m->position, m->direction};
      // Stamped with the battle's time once the clock knows it; until then the plain form goes out
      // and receivers estimate its age from round trips.
      if (const auto now = BattleClock::at(steadySeconds()))
        send(battlewire::placeMoveAt({move, *now}));
      else
        send(battlewire::placeMove(move));
      return true;
    }
    case GameInfo::BOMB_POSITION: {
      const auto at = ConvertToVector2(payload);
      if (!at) return false;
      send(battlewire::placeBomb({place, *at}));
      return true;
    }
    case GameInfo::BOMB_EXPLOSION:
      send(battlewire::placeDetonate(place));
      return true;
    case GameInfo::PLAYER_DEATH:
      send(battlewire::placeDeath(place));
      return true;
    default:
      return false;
  }
}

engine::rx::Observable<BattleSession::Move> BattleSession::moves() { return streams().moves.asObservable(); }
engine::rx::Observable<BattleSession::Bomb> BattleSession::bombs() { return streams().bombs.asObservable(); }
engine::rx::Observable<int> BattleSession::detonations() { return streams().detonations.asObservable(); }
engine::rx::Observable<int> BattleSession::deaths() { return streams().deaths.asObservable(); }
engine::rx::Observable<battlewire::PlaceLeft> BattleSession::leftPlaces() {
  return streams().left.asObservable();
}

void BattleSession::publishMove(const Move& m) {
  Move stamped = m;
  // 0.0 means not yet timed, as the network callers pass it; a time already set is kept.
  if (stamped.receivedAt == 0.0) stamped.receivedAt = steadySeconds();
  streams().moves.publish(stamped);
}
void BattleSession::publishBomb(const Bomb& b) { streams().bombs.publish(b); }
void BattleSession::publishDetonation(int place) { streams().detonations.publish(place); }
void BattleSession::publishDeath(int place) { streams().deaths.publish(place); }
void BattleSession::publishLeft(const battlewire::PlaceLeft& left) { streams().left.publish(left); }

// ---- the match's end -------------------------------------------------------------------------

void BattleSession::setMatchResult(int winner) {
  std::lock_guard g(lock());
  state().result = winner;
}

std::optional<int> BattleSession::takeMatchResult() {
  std::lock_guard g(lock());
  // Read and cleared under one lock, so a result is handed out once and later calls get nothing
  // until a new one is set.
  auto out = state().result;
  state().result.reset();
  return out;
}

// ---- round trips -----------------------------------------------------------------------------

void BattleSession::setLobby(const std::vector<battlewire::LobbyEntry>& entries) {
  std::lock_guard g(lock());
  state().lobby = entries;
}

std::vector<battlewire::LobbyEntry> BattleSession::lobby() {
  std::lock_guard g(lock());
  return state().lobby;
}

int BattleSession::ownRoundTripMs() {
  std::lock_guard g(lock());
  return roundTripOf(state().lobby, state().device);
}

float BattleSession::delayOfPlaceSeconds(int place) {
  // Asked before locking, because ownerOf takes the same mutex and would hang inside the lock.
  const int owner = ownerOf(place);
  std::lock_guard g(lock());
  const auto& lobby = state().lobby;
  // A bot's messages, and the host's own hero's, start on the host.
  const int from = owner == kBotOwner ? 0 : roundTripOf(lobby, owner);
  const int to = roundTripOf(lobby, state().device);
  // A message travels half the sender's round trip to the host and half the receiver's from it;
  // dividing by 2000 halves the sum and turns ms into seconds. With 40 ms and 60 ms that is 0.05
  // s. An unknown -1 counts as 0.
  return static_cast<float>(std::max(from, 0) + std::max(to, 0)) / 2000.0f;
}

float BattleSession::ageOfMove(const Move& move, double nowSeconds) {
  // The stamp gives this one move's age; without a stamp, or while the clock cannot tell, the
  // average delay of its place stands in.
  if (move.stampMs)
    if (const auto age = BattleClock::ageOf(*move.stampMs, nowSeconds)) return *age;
  return delayOfPlaceSeconds(move.place);
}

// ---- decoding on a joining device ------------------------------------------------------------

DecodeOutcome BattleSession::decodeOnClient(GameInfo code, std::string_view payload) {
  switch (code) {
    case GameInfo::BATTLE_PLACES: {
      const auto p = battlewire::readPlaces(payload);
      if (!p) return wire::drop(code, payload, "not a table of places");
      {
        // Locked in a scope of its own, because setPlaces below locks the same mutex.
        std::lock_guard g(lock());
        state().device = p->device;
      }
      setPlaces(p->owners);
      return DecodeOutcome::Published;
    }
    case GameInfo::BATTLE_SETTINGS: {
      const auto s = battlewire::readSettings(payload);
      if (!s) return wire::drop(code, payload, "not the battle's settings");
      setSettings(*s);
      return DecodeOutcome::Published;
    }
    case GameInfo::PLACE_MOVE: {
      const auto m = battlewire::readPlaceMove(payload);
      if (!m) return wire::drop(code, payload, "not a place's move");
      // No stamp in this form, so its age will come from the round trips; 0.0 lets publishMove
      // note the arrival.
      publishMove({m->place, m->position, m->direction, 0.0, std::nullopt});
      return DecodeOutcome::Published;
    }
    case GameInfo::PLACE_MOVE_AT: {
      const auto m = battlewire::readPlaceMoveAt(payload);
      if (!m) return wire::drop(code, payload, "not a place's stamped move");
      publishMove({m->move.place, m->move.position, m->move.direction, 0.0, m->stampMs});
      return DecodeOutcome::Published;
    }
    case GameInfo::PLACE_BOMB: {
      const auto b = battlewire::readPlaceBomb(payload);
      if (!b) return wire::drop(code, payload, "not a place's bomb");
      publishBomb({b->place, b->position});
      return DecodeOutcome::Published;
    }
    case GameInfo::PLACE_DETONATE:
    case GameInfo::PLACE_DEATH: {
      const auto place = battlewire::readPlace(payload);
      if (!place) return wire::drop(code, payload, "not a place");
      if (code == GameInfo::PLACE_DEATH)
        publishDeath(*place);
      else
        publishDetonation(*place);
      return DecodeOutcome::Published;
    }
    case GameInfo::PLACE_LEFT: {
      const auto left = battlewire::readPlaceLeft(payload);
      if (!left) return wire::drop(code, payload, "not a place left");
      // The owner changes before the event goes out, so a subscriber already finds the place with
      // a bot.
      placeToBot(left->place);
      publishLeft(*left);
      return DecodeOutcome::Published;
    }
    case GameInfo::BATTLE_PING: {
      const auto token = battlewire::readToken(payload);
      if (!token) return wire::drop(code, payload, "not a token");
      // The token goes back unchanged, since the host measures the round trip only when it matches
      // its latest ping.
      ClientStateStream::send(battlewire::pong(*token));
      // Each ping is also the moment to ask the host's clock again.
      ClientStateStream::send(battlewire::clockAsk(BattleClock::ask(steadySeconds())));
      return DecodeOutcome::Published;
    }
    case GameInfo::BATTLE_CLOCK: {
      const auto reading = battlewire::readClock(payload);
      if (!reading) return wire::drop(code, payload, "not the host's clock");
      // Asking and arrival are both timed on this device's steady clock, so the trip can be
      // measured without knowing the host's.
      BattleClock::answered(reading->token, reading->hostMs, steadySeconds());
      return DecodeOutcome::Published;
    }
    case GameInfo::BATTLE_LOBBY: {
      const auto entries = battlewire::readLobby(payload);
      if (!entries) return wire::drop(code, payload, "not a list of devices");
      setLobby(*entries);
      return DecodeOutcome::Published;
    }
    case GameInfo::MATCH_RESULT: {
      const auto winner = battlewire::readMatchResult(payload);
      if (!winner) return wire::drop(code, payload, "not a winner");
      // Only stored here; it waits until takeMatchResult collects it, and a second result before
      // then replaces it.
      setMatchResult(*winner);
      return DecodeOutcome::Published;
    }
    default:
      return DecodeOutcome::Ignored;
  }
}

}  // namespace game
