// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/battle/BattleHost.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/rx/Subscription.h"
#include "game/multiplayer/Handshake.h"
#include "game/multiplayer/NetworkSession.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/PayloadDecoding.h"
#include "game/multiplayer/TcpWrite.h"
#include "game/multiplayer/ThrottledSource.h"
#include "game/multiplayer/WireLog.h"
#include "game/multiplayer/battle/BattleClock.h"
#include "game/multiplayer/battle/BattleHostState.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

using Clock = BattleHostState::Clock;
using Device = BattleHostState::Device;
using Host = BattleHostState;

// Runs the host's end of a battle: an accepting thread admits devices, one reading thread per
// device cuts its bytes into frames and has them judged, and a ticking thread keeps the join
// deadline, pings and sends out the lobby. Checked hero messages go to the other devices and to
// BattleSession's streams; what the host sends on ServerStateStream reaches the joined devices
// through a subscription. Functions ending in Locked need the host mutex held, and it is not
// recursive. BattleSession's lock is taken inside it, so code holding that lock must not call in
// here.
Host& host() { return *NetworkSession::get().battleHost; }

// Posted because the callers run on the network threads or hold the host mutex; name and fields
// are moved into the task, so it refers to nothing of the caller's.
void traceOnMainThread(std::string name, std::vector<std::pair<std::string, engine::TraceValue>> fields) {
  engine::MainThreadQueue::post([name = std::move(name), fields = std::move(fields)] {
    // Trace takes its fields as a list written in place; the few events here have at most three.
    if (fields.empty())
      engine::Trace::event(name);
    else if (fields.size() == 1)
      engine::Trace::event(name, {{fields[0].first, fields[0].second}});
    else if (fields.size() == 2)
      engine::Trace::event(name, {{fields[0].first, fields[0].second}, {fields[1].first, fields[1].second}});
    else
      engine::Trace::event(name, {{fields[0].first, fields[0].second},
                                  {fields[1].first, fields[1].second},
                                  {fields[2].first, fields[2].second}});
  });
}

// Host mutex held. A dropped device stays in the list until shutdown, so the gone check is what
// frees its number for a newcomer.
std::shared_ptr<Device> deviceNumbered(int number) {
  for (auto& d : host().devices)
    if (d->number == number && !d->gone) return d;
  return nullptr;
}

/// Ends one device's connection; its reading thread then sees the end. Host mutex held.
void dropLocked(Device& d, const std::string& why) {
  // The exchange lets one caller through: when the ticker drops a device and its reading thread
  // then ends, the first reason is the one logged. The entry is not erased, so this may be called
  // while looping over the devices.
  if (d.gone.exchange(true)) return;
  WireLog::write("battle: device " + std::to_string(d.number) + " dropped (" + why + ")");
  traceOnMainThread("battle_device_dropped", {{"device", d.number}, {"reason", why}});
  d.stream->shutdownBoth();
}

/// Writes to one device; a device whose socket stays full or breaks is dropped. Host mutex held.
void writeLocked(Device& d, const DetonautDTO& message) {
  if (d.gone || !d.joined) return;
  // The length is capped by the bytes really held, so a len larger than the data cannot make the
  // span read past its end.
  const auto bytes = std::span<const std::uint8_t>(message.data.data(),
                                                   std::min(message.data.size(), std::size_t(message.len)));
  switch (d.stream->write(bytes)) {
    case TcpStream::WriteResult::Written:
      // One complete write ends the run; the limit counts drops in a row, not over the whole
      // battle.
      d.droppedWrites = 0;
      break;
    case TcpStream::WriteResult::Dropped:
      // With a limit of 200, the 201st dropped write in a row ends the connection.
      if (++d.droppedWrites > BattleHost::kMaxDroppedWrites) dropLocked(d, "it stopped reading");
      break;
    case TcpStream::WriteResult::Broken:
      dropLocked(d, "a write broke the connection");
      break;
  }
}

// Host mutex held. The default of -1 matches no device, as joining devices are numbered from 1; a
// relay passes the sender's number so that it does not get its own message back.
void broadcastLocked(const DetonautDTO& message, int except = -1) {
  for (auto& d : host().devices)
    if (d->number != except) writeLocked(*d, message);
}

// Host mutex held. The host is entry 0 with a round trip of 0. Sorting is needed because freed
// numbers are given out again: if device 1 leaves while 2 stays, the newcomer is number 1 but
// stands behind 2 in the list.
std::vector<battlewire::LobbyEntry> lobbyLocked() {
  std::vector<battlewire::LobbyEntry> out{{0, BattleSession::localPlayers(), 0, BattleSession::name()}};
  for (auto& d : host().devices)
    if (d->joined && !d->gone) out.push_back({d->number, d->players, d->roundTripMs, d->name});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.device < b.device; });
  return out;
}

// Host mutex held. Counts players, not devices: a host with two players and one device with two
// make 4. Devices that have not joined yet add nothing.
int heroesLocked() {
  int heroes = BattleSession::localPlayers();
  for (auto& d : host().devices)
    if (d->joined && !d->gone) heroes += d->players;
  return heroes;
}

/// The device's places go to bots, on the main thread where the heroes are.
void giveAwayPlaces(int number) {
  // The owners are read when the task runs, and as a copy, so changing places inside the loop does
  // not disturb it. A device that never got a place matches nothing here.
  engine::MainThreadQueue::post([number] {
    const std::vector<int> owners = BattleSession::owners();
    for (std::size_t place = 0; place < owners.size(); ++place) {
      if (owners[place] != number) continue;
      BattleSession::placeToBot(static_cast<int>(place));
      BattleSession::publishLeft({static_cast<int>(place), -1});
    }
  });
}

// Body of a device's reading thread: greet, then read frames until the stream ends or a frame is
// hostile, then drop the device. It holds the mutex only briefly, as judge takes it for each
// frame.
void readDevice(const std::shared_ptr<Device>& d) {
  TcpStream& stream = *d->stream;
  // A joining device greets as every connection does; one that does not is no device.
  stream.setTimeouts(Handshake::timeoutMs());
  const Handshake::Outcome greeting =
      Handshake::greet(stream, [&stream](const DetonautDTO& message) { writeMessage(stream, message); });
  if (!greeting.greeted()) {
    // Once stop is raised the greeting may have failed because the host itself is closing, so no
    // refusal is reported then.
    if (!host().stop->raised()) Handshake::tellRefused("host", Handshake::refusal(greeting, "host"));
    std::lock_guard g(host().mutex);
    dropLocked(*d, "no hello of the game");
    return;
  }
  // The handshake has its own time-out; from here the longer silence allowed in play applies, 10
  // seconds unless changed.
  stream.setTimeouts(BattleHost::timeoutMs());
  stream.setNoDelay();
  const StopSignal& stop = *host().stop;
  ThrottledSource source(stream, [&stop] { return stop.raised(); });
  std::vector<std::uint8_t> buffer;
  buffer.reserve(BattleHost::kReceiveBufferSize);
  int code = -1;
  std::string why;
  for (;;) {
    const int byte = source.readByte();
    if (byte < 0) {
      why = stream.endReason();
      break;
    }
    // A frame is its code byte, the payload, and the same code byte again. For the bytes 40, '1',
    // '2', 40 the code is 40 and the payload "12". A payload can therefore not contain its own
    // code byte.
    if (code < 0) {
      code = byte;
      buffer.clear();
      continue;
    }
    if (byte != code) {
      // Exactly 100 payload bytes still pass if the closing code comes next; a 101st ends the
      // connection, which bounds the buffer however long the sender goes on.
      if (buffer.size() == BattleHost::kReceiveBufferSize) {
        why = "a frame longer than " + std::to_string(BattleHost::kReceiveBufferSize) + " bytes";
        break;
      }
      buffer.push_back(static_cast<std::uint8_t>(byte));
      continue;
    }
    // A view into the buffer, valid until the next frame clears it, so judge must finish with it
    // before returning.
    const std::string_view payload(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    const auto verdict = BattleHost::judge(d->number, static_cast<GameInfo>(code), payload);
    code = -1;
    // A device that sends whole frames is alive; bytes alone do not keep it so.
    source.frameCompleted();
    // judge only reports the verdict; the drop happens after the loop, once judge has let go of
    // the mutex.
    if (verdict == BattleHost::Verdict::Hostile) {
      why = "a frame out of place: " + WireLog::printable(payload, 24);
      break;
    }
  }
  bool inMatch = false;
  {
    // If another thread dropped the device first, this drop does nothing. The lobby flag is read
    // under the same lock, and the places are given away after it is released.
    std::lock_guard g(host().mutex);
    dropLocked(*d, why);
    inMatch = !host().lobbyOpen;
  }
  if (inMatch) giveAwayPlaces(d->number);
}

void acceptDevices() {
  Host& h = host();
  for (;;) {
    std::string error;
    // Waits without the mutex, so the other threads go on; an empty result ends the thread.
    std::unique_ptr<TcpStream> accepted = h.listener->accept(h.stop, &error);
    if (!accepted) return;
    std::shared_ptr<TcpStream> stream(std::move(accepted));
    std::lock_guard g(h.mutex);
    int alive = 0;
    // Connections that have not joined yet count too, so three silent ones fill the lobby until
    // the join deadline drops them.
    for (auto& d : h.devices)
      if (!d->gone) ++alive;
    if (!h.lobbyOpen || alive >= BattleHost::kMaxJoiningDevices) {
      WireLog::write(h.lobbyOpen ? "battle: a device refused, three have joined already"
                                 : "battle: a device refused, the match has started");
      traceOnMainThread("battle_device_refused", {{"why", h.lobbyOpen ? "full" : "started"}});
      continue;  // the stream closes as it goes out of scope
    }
    auto d = std::make_shared<Device>();
    // Takes the lowest free number from 1 to 3, as 0 is the host. Fewer than three are alive at
    // this point, so one is free.
    for (int n = 1; n <= BattleHost::kMaxJoiningDevices; ++n)
      if (!deviceNumbered(n)) {
        d->number = n;
        break;
      }
    d->stream = stream;
    h.devices.push_back(d);
    // The thread's copy of the pointer keeps the Device alive while it reads. The mutex is still
    // held, so judge cannot look the device up before the entry is complete.
    d->reader = std::thread([d] { readDevice(d); });
  }
}

void tick() {
  Host& h = host();
  // Set one interval back so that the first pass already pings instead of waiting a second.
  auto lastPing = Clock::now() - std::chrono::milliseconds(BattleHost::kPingEveryMs);
  std::int32_t token = 0;
  while (!h.stop->raised()) {
    // The sleep is outside the mutex. Its 50 ms is also about how late a join deadline may be
    // noticed, and how long shutdown may wait for this thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto now = Clock::now();
    std::lock_guard g(h.mutex);
    for (auto& d : h.devices)
      if (!d->joined && !d->gone &&
          now - d->acceptedAt > std::chrono::milliseconds(BattleHost::kJoinWithinMs))
        dropLocked(*d, "it did not ask for places in time");
    if (now - lastPing < std::chrono::milliseconds(BattleHost::kPingEveryMs)) continue;
    lastPing = now;
    // Tokens stay within 0 to 999999 and so never equal -1, which marks that no answer is awaited.
    token = (token + 1) % 1000000;
    for (auto& d : h.devices) {
      if (!d->joined || d->gone) continue;
      // Token and time are noted before the write. A new ping replaces the old one, so an answer
      // slower than the one-second interval no longer counts as a measurement.
      d->pingToken = token;
      d->pingSentAt = now;
      writeLocked(*d, battlewire::ping(token));
    }
    const auto lobby = lobbyLocked();
    // The broadcast goes to joined devices only, so the host stores the same list for its own
    // delay estimates.
    BattleSession::setLobby(lobby);
    broadcastLocked(battlewire::lobby(lobby));
  }
}

bool isHeroMessage(GameInfo code) {
  return code == GameInfo::PLACE_MOVE || code == GameInfo::PLACE_MOVE_AT || code == GameInfo::PLACE_BOMB ||
         code == GameInfo::PLACE_DETONATE || code == GameInfo::PLACE_DEATH;
}

/// A message of the two-device game that a device may send and the host may leave unread.
bool isHarmlessOldMessage(GameInfo code) {
  switch (code) {
    case GameInfo::GAME_SYNC:
    case GameInfo::SKIN:
    case GameInfo::PLAYER_MOVE:
    case GameInfo::PLAYER_SYNC:
    case GameInfo::BOMB_POSITION:
    case GameInfo::BOMB_EXPLOSION:
    case GameInfo::PLAYER_DEATH:
    case GameInfo::NEW_LEVEL_DATA:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool BattleHost::start(const IpAddress& address, std::string* error) {
  shutdown();
  Host& h = host();
  std::lock_guard g(h.mutex);
  // shutdown has raised the old signal, and a raised one would end the new threads at once; hence
  // a fresh one.
  h.stop = std::make_shared<StopSignal>();
  h.listener = std::make_unique<TcpListener>();
  if (!h.listener->open(address, NetworkSettings::port(), error)) {
    h.listener.reset();
    return false;
  }
  // Asked of the listener, so the number kept is the one really bound.
  h.port = h.listener->boundPort();
  h.devices.clear();
  h.lobbyOpen = true;
  h.running = true;
  WireLog::write("battle: hosting on " + address.text + ":" + std::to_string(h.port));
  // The lobby's clocks are real, as the devices that join it keep theirs.
  engine::Time::setKeepsRealTime(true);
  // The callback locks the host mutex, so code that already holds it must use writeLocked or
  // broadcastLocked and never send on this stream.
  h.sending = ServerStateStream::onSend().subscribe([](const DetonautDTO& message) {
    std::lock_guard lock(host().mutex);
    broadcastLocked(message);
  });
  // The threads start last because they use the listener and the stop signal without taking the
  // mutex.
  h.acceptor = std::thread(acceptDevices);
  h.ticker = std::thread(tick);
  return true;
}

bool BattleHost::running() {
  std::lock_guard g(host().mutex);
  return host().running;
}

std::uint16_t BattleHost::boundPort() {
  std::lock_guard g(host().mutex);
  return host().running ? host().port : 0;
}

std::vector<BattleHost::DeviceView> BattleHost::devices() {
  std::lock_guard g(host().mutex);
  std::vector<DeviceView> out;
  for (auto& d : host().devices)
    if (d->joined && !d->gone) out.push_back({d->number, d->name, d->players, d->roundTripMs});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.device < b.device; });
  return out;
}

// The mutex is held throughout, so judge cannot see a closed lobby together with the old owners.
int BattleHost::startMatch(int hostPlayers) {
  Host& h = host();
  std::lock_guard g(h.mutex);
  std::vector<std::shared_ptr<Device>> playing;
  for (auto& d : h.devices)
    if (d->joined && !d->gone) playing.push_back(d);
  if (playing.empty()) return 0;
  std::sort(playing.begin(), playing.end(),
            [](const auto& a, const auto& b) { return a->number < b->number; });
  h.lobbyOpen = false;

  std::vector<int> owners(static_cast<std::size_t>(std::clamp(hostPlayers, 1, 2)), 0);
  for (auto& d : playing)
    for (int k = 0; k < d->players; ++k) owners.push_back(d->number);
  // At least as many places as there are players, even if the settings ask for fewer. With one
  // host player, two on device 1 and one on device 3 the owners start 0, 1, 1, 3; if the settings
  // ask for 6 places, two bots follow.
  const int places = std::clamp(std::max(BattleSession::settings().places, static_cast<int>(owners.size())),
                                2, battlewire::kMaxPlaces);
  owners.resize(static_cast<std::size_t>(places), battlewire::kBotOwner);
  BattleSession::setPlaces(owners);
  // The settings sent must carry the final number of places, which may differ from the one chosen.
  battlewire::Settings settings = BattleSession::settings();
  settings.places = places;
  BattleSession::setSettings(settings);
  // Written one by one because each message holds its receiver's own number; the settings are
  // alike and broadcast.
  for (auto& d : playing) writeLocked(*d, battlewire::places({d->number, owners}));
  broadcastLocked(battlewire::settings(settings));
  Session::setMode(GameModeState::SERVER_MULTIPLAYER);
  return static_cast<int>(playing.size());
}

BattleHost::Verdict BattleHost::judge(int number, GameInfo code, std::string_view payload) {
  Host& h = host();
  std::unique_lock g(h.mutex);
  const std::shared_ptr<Device> d = deviceNumbered(number);
  if (!d) return Verdict::Ignored;

  // More frames than any play makes: a flood.
  const auto now = Clock::now();
  // A window opens with the first frame that comes more than a second after the last window began.
  // Ignored frames count too; the 301st within one window is hostile.
  if (now - d->windowStart > std::chrono::seconds(1)) {
    d->windowStart = now;
    d->framesInWindow = 0;
  }
  if (++d->framesInWindow > kMaxFramesPerSecond) return Verdict::Hostile;

  if (!d->joined) {
    // The one early frame that is tolerated; before joining, the device may otherwise send nothing
    // but its request for places.
    if (code == GameInfo::GAME_SYNC) return Verdict::Ignored;
    if (code != GameInfo::BATTLE_JOIN) return Verdict::Hostile;
    const auto join = battlewire::readJoin(payload);
    if (!join) return Verdict::Hostile;
    // Counted before this device is marked as joined, so its players are not added twice.
    if (heroesLocked() + join->players > battlewire::kMaxPlaces) return Verdict::Hostile;
    d->joined = true;
    d->players = join->players;
    d->name = join->name;
    traceOnMainThread("battle_device_joined",
                      {{"device", number}, {"name", join->name}, {"players", join->players}});
    return Verdict::Accepted;
  }

  switch (code) {
    case GameInfo::BATTLE_PONG: {
      const auto token = battlewire::readToken(payload);
      if (!token) return Verdict::Hostile;
      // A late or repeated answer is accepted but measures nothing, since the token is cleared
      // after the first match.
      if (*token == d->pingToken) {
        d->roundTripMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now - d->pingSentAt).count());
        d->pingToken = -1;
        traceOnMainThread("battle_round_trip", {{"device", number}, {"ms", d->roundTripMs}});
      }
      return Verdict::Accepted;
    }
    case GameInfo::BATTLE_PING: {
      const auto token = battlewire::readToken(payload);
      if (!token) return Verdict::Hostile;
      writeLocked(*d, battlewire::pong(*token));
      return Verdict::Accepted;
    }
    case GameInfo::BATTLE_CLOCK_ASK: {
      const auto token = battlewire::readToken(payload);
      if (!token) return Verdict::Hostile;
      // Must be the same steady clock that BattleSession starts BattleClock with, or the battle
      // time would be meaningless.
      const double seconds = std::chrono::duration<double>(now.time_since_epoch()).count();
      // If the clock gives no time, the question stays unanswered and the device is not punished
      // for it.
      if (const auto ms = BattleClock::at(seconds))
        writeLocked(
            *d, battlewire::clock({*token, std::clamp<std::int64_t>(*ms, 0, battlewire::kLatestStampMs)}));
      return Verdict::Accepted;
    }
    default:
      break;
  }
  if (isHarmlessOldMessage(code)) return Verdict::Ignored;
  if (!isHeroMessage(code)) return Verdict::Hostile;

  // A hero message: only for a place of this device's own, and only once the match is on.
  std::optional<int> place;
  std::optional<battlewire::PlaceMove> move;
  std::optional<std::int64_t> stampMs;
  std::optional<battlewire::PlaceAt> bomb;
  if (code == GameInfo::PLACE_MOVE) {
    move = battlewire::readPlaceMove(payload);
    if (move) place = move->place;
  } else if (code == GameInfo::PLACE_MOVE_AT) {
    if (const auto stamped = battlewire::readPlaceMoveAt(payload)) {
      move = stamped->move;
      stampMs = stamped->stampMs;
      place = move->place;
    }
  } else if (code == GameInfo::PLACE_BOMB) {
    bomb = battlewire::readPlaceBomb(payload);
    if (bomb) place = bomb->place;
  } else {
    place = battlewire::readPlace(payload);
  }
  // ownerOf gives the bot owner for a place outside the table, so such a number fails here as
  // well.
  if (!place || h.lobbyOpen || BattleSession::ownerOf(*place) != number) return Verdict::Hostile;

  // Relayed as it came, to every other device, and shown here.
  broadcastLocked(DetonautDTO(payload, code), number);
  // Released before publishing: a subscriber that sends on ServerStateStream would lock this mutex
  // again and hang.
  g.unlock();
  if (move)
    BattleSession::publishMove({move->place, move->position, move->direction, 0.0, stampMs});
  else if (bomb)
    BattleSession::publishBomb({bomb->place, bomb->position});
  else if (code == GameInfo::PLACE_DEATH)
    BattleSession::publishDeath(*place);
  else
    BattleSession::publishDetonation(*place);
  return Verdict::Accepted;
}

void BattleHost::stop() {
  // start replaces the signal under this mutex, so it is locked even for a mere raise.
  std::lock_guard g(host().mutex);
  host().stop->raise();
}

void BattleHost::shutdown() {
  Host& h = host();
  std::vector<std::thread> threads;
  {
    std::lock_guard g(h.mutex);
    h.stop->raise();
    h.sending.dispose();
    if (h.acceptor.joinable()) threads.push_back(std::move(h.acceptor));
    if (h.ticker.joinable()) threads.push_back(std::move(h.ticker));
    for (auto& d : h.devices) {
      // Closing the stream wakes a reader blocked on it, which would otherwise hold up the join
      // until its time-out.
      d->stream->shutdownBoth();
      if (d->reader.joinable()) threads.push_back(std::move(d->reader));
    }
  }
  // Joined with the mutex released, because the threads lock it on their way out and would wait
  // for this one forever.
  for (auto& t : threads) t.join();
  std::lock_guard g(h.mutex);
  h.devices.clear();
  h.listener.reset();
  // Undone only if start had succeeded, so a shutdown before the first start leaves the time
  // setting alone.
  if (h.running) engine::Time::setKeepsRealTime(false);
  h.running = false;
  h.lobbyOpen = true;
  h.port = 0;
}

}  // namespace game
