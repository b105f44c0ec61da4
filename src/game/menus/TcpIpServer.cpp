// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/TcpIpServer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelNavigator.h"
#include "game/modes/battle/BattleChoices.h"
#include "game/multiplayer/MultiplayerTcpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/PayloadEncoding.h"
#include "game/multiplayer/PlayerName.h"
#include "game/multiplayer/battle/BattleHost.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/multiplayer/discovery/GameAnnouncer.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/DetonautDTO.h"
#include "game/streams/ServerStateStream.h"

namespace game {

namespace {

// Hosts a two-device game: it finds an address, picks the level, opens a campaign or battle
// listener, announces it on the local network and loads the level once play can begin. update()
// calls setUp() whenever run is false, and the session's save key decides between host() and
// hostBattle(). Both ways end in startLevel(), which waits for ServerState::ACCEPT; for a battle
// StartBattle() sets that state itself. Close() takes the hosting down and clears run, so the next
// opening sets up afresh.
std::optional<int> leadingNumber(const std::string& part) {
  int value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The whole part must be a number: "10" gives 10, while "10a" and an empty part give nothing.
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

// A key without a slash comes back whole, since the failed search then serves as an unlimited
// length. startLevel() uses the result as the save slot.
std::string prefixOf(const std::string& key) { return key.substr(0, key.find('/')); }

// The word may stand anywhere in the key, not just at its start.
bool isBattleKey(const std::string& key) { return key.find(SaveKeys::BATTLE) != std::string::npos; }

}  // namespace

std::string TcpIpServer::save_str() { return Session::get().hostSaveKey; }

// ---- addresses -------------------------------------------------------------------------------

bool TcpIpServer::isPrivateAddress(const std::string& ipText) {
  const auto first = ipText.find('.');
  if (first == std::string::npos) return false;
  const auto second = ipText.find('.', first + 1);
  const auto a = leadingNumber(ipText.substr(0, first));
  // Without a second dot, everything after the first one is taken as the second part.
  const auto b = leadingNumber(
      ipText.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
  if (!a || !b) return false;
  if (*a == 10) return true;
  // The second part must lie from 16 to 31: 172 followed by 31 is private, 172 followed by 32 is
  // not.
  if (*a == 172) return *b >= 16 && *b < 32;
  return *a == 192 && *b == 168;
}

std::optional<std::string> TcpIpServer::firstPrivateAddress(const std::vector<std::string>& addresses) {
  for (const std::string& each : addresses) {
    const auto parsed = IpAddress::parse(each);
    // The order of the list decides between several matches. IPv6 addresses are passed over, and
    // the parsed form is returned instead of the text given.
    if (parsed && parsed->isIpv4() && isPrivateAddress(parsed->text)) return parsed->text;
  }
  return std::nullopt;
}

std::vector<std::string> TcpIpServer::localAddresses() {
  // The interfaces themselves: on a desktop the host name often resolves to a loopback
  // address only, while the network card's address is what the other device can reach.
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  // On failure the empty list leads to no address, which setUp() reports on the panel.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* each = list; each; each = each->ifa_next) {
    // An interface may be listed without an address.
    if (!each->ifa_addr) continue;
    // Large enough for the longest IPv6 text with its end mark, so it serves both families.
    char text[INET6_ADDRSTRLEN] = {};
    if (each->ifa_addr->sa_family == AF_INET) {
      const auto* in4 = reinterpret_cast<const sockaddr_in*>(each->ifa_addr);
      if (inet_ntop(AF_INET, &in4->sin_addr, text, sizeof text)) out.emplace_back(text);
    } else if (each->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(each->ifa_addr);
      if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) out.emplace_back(text);
    }
  }
  // The texts have been copied into out, so the system's list can be released.
  freeifaddrs(list);
  return out;
}

std::optional<IpAddress> TcpIpServer::GetLocalIPAddress() {
  const auto found = firstPrivateAddress(localAddresses());
  return found ? IpAddress::parse(*found) : std::nullopt;
}

// ---- the panel -------------------------------------------------------------------------------

std::optional<std::string> TcpIpServer::levelToHost() {
  // The key comes first: a battle key overrides the stored level, and an empty level becomes the
  // first stage.
  const std::string key = save_str();
  std::string level = Save::getSave(key).playedLevel;
  if (isBattleKey(key)) level = "Battle";
  if (level.empty()) level = "Stage 1-1";
  // A stored level this build cannot play (a map not made yet) starts the campaign over.
  if (!engine::SceneManager::hasBuilder(level) && !isBattleKey(key)) level = "Stage 1-1";
  // Reached with a battle key when the arena has no builder, since a battle is not swapped for a
  // stage. setUp() then shows a message instead of opening a listener.
  if (!engine::SceneManager::hasBuilder(level)) return std::nullopt;
  return level;
}

void TcpIpServer::setIp(const std::string& text) {
  if (auto* o = ip.get())
    if (auto* l = o->getComponent<engine::Label>()) l->text = text;
}

void TcpIpServer::setProblem(const std::string& text) {
  if (auto* l = problem.get()) l->text = text;
}

void TcpIpServer::setUp() {
  // Set before anything can fail, so update() does not repeat the set-up each frame and a problem
  // message stays.
  run = true;
  if (!waiting)
    if (auto* o = connect.get()) waiting = o->getComponent<engine::Label>();
  // Saved before dots or the battle text are written over it; Close() puts it back.
  if (auto* l = waiting.get()) waitingText = l->text;
  setProblem("");

  const std::string configured = NetworkSettings::listenAddress();
  ipAddress = configured.empty() ? GetLocalIPAddress() : IpAddress::parse(configured);
  const auto level = levelToHost();
  if (!ipAddress) {
    setIp(kNotFound);
    setProblem("This device has no local network address");
  } else if (!level) {
    setIp(ipAddress->text);
    setProblem(isBattleKey(save_str()) ? "Battle over two devices is not built yet"
                                       : "The level to continue cannot be played");
  } else {
    setIp(ipAddress->text);
    // Remembered as the fallback for startLevel(), which works out the level again.
    loadedLevel = *level;
    if (isBattleKey(save_str()))
      hostBattle();
    else
      host();
  }

  *loadScene = ServerStateStream::getStream()
                   .filter([](const ServerState& s) { return s == ServerState::ACCEPT; })
                   .first()
                   .observeOnMainThread()
                   .subscribe([this](const ServerState&) { startLevel(); });
  engine::Trace::event("lobby_opened", {{"role", "host"}, {"address", ipAddress ? ipAddress->text : ""}});
}

void TcpIpServer::host() {
  // Ends an earlier animation, so two sequences never write to the same label.
  stopWaiting();
  if (auto* l = waiting.get()) {
    animating_ = true;
    // Starts from the saved text, so dots already on the label are not added to.
    startSequence(animationWaiting(waitingText.empty() ? l->text : waitingText));
  }
  MultiplayerTcpServer::startThread(*ipAddress);
  announce(discovery::HostedMode::Campaign, NetworkSettings::port());
}

void TcpIpServer::announce(discovery::HostedMode mode, std::uint16_t tcpPort) {
  // A port the system chose (0 asked) is one no search looks on.
  if (NetworkSettings::port() == 0 || tcpPort == 0 || !ipAddress) return;
  // The first port is the one searches use, the second the one to connect to. They can differ for
  // a battle, which passes the port it really bound.
  discovery::GameAnnouncer::start(*ipAddress, NetworkSettings::port(), tcpPort, mode, ownPlayerName());
}

void TcpIpServer::hostBattle() {
  stopWaiting();
  BattleSession::beginHost(Session::get().battle.humans, ownPlayerName());
  // Must follow beginHost(), because the number of local players is read from the session.
  BattleSession::setSettings(BattleChoices::forNextMatch(BattleSession::localPlayers()));
  std::string error;
  if (!BattleHost::start(*ipAddress, &error)) {
    // Takes back the session begun above. battleWaiting_ is still false, so StartBattle() ignores
    // a press.
    BattleSession::end();
    setProblem("Cannot host on port " + std::to_string(NetworkSettings::port()) + ": " + error);
    return;
  }
  battleWaiting_ = true;
  announce(discovery::HostedMode::Battle, BattleHost::boundPort());
  if (auto* b = startButton.get()) {
    b->setActive(true);
    // The keys start on Start: Enter starts the match, Escape still leads back.
    if (auto* nav = gameObject().getComponent<PanelNavigator>())
      nav->select(b->getComponent<engine::Selectable>());
  }
  if (auto* l = waiting.get()) l->text = kBattleWaiting;
  engine::Trace::event("connection_state", {{"role", "host"}, {"state", "WAITING"}});
}

void TcpIpServer::StartBattle() {
  // Ignores a press before the lobby is open and a second one after the match has started.
  if (!battleWaiting_) return;
  // Zero means that no match could start; the lobby stays open and Start can be pressed again.
  if (BattleHost::startMatch(BattleSession::localPlayers()) == 0) {
    setProblem("Nobody has joined yet");
    return;
  }
  battleWaiting_ = false;
  discovery::GameAnnouncer::stop();
  engine::Trace::event("battle_started",
                       {{"places", BattleSession::placeCount()},
                        {"devices", static_cast<std::int64_t>(BattleHost::devices().size())}});
  // Set last, because this is what the subscription from setUp() waits for to run startLevel().
  ServerStateStream::setState(ServerState::ACCEPT);
}

std::string TcpIpServer::battleLobbyText() {
  std::string text = "Joined:";
  const auto joined = BattleHost::devices();
  if (joined.empty()) return text + " nobody yet";
  for (const auto& d : joined) {
    // A device named Bob with 2 players and 31 ms gives "Joined: Bob (2 players, 31 ms)". A
    // negative round trip shows as dots.
    text += " " + d.name + (d.players > 1 ? " (2 players, " : " (") +
            (d.roundTripMs < 0 ? std::string("...") : std::to_string(d.roundTripMs) + " ms") + ")";
  }
  return text;
}

void TcpIpServer::stopWaiting() {
  stopAllSequences();
  // Goes together with stopping the sequences, since update() looks for a listen failure only
  // while this is true.
  animating_ = false;
}

// Takes the text by value: the sequence lives on across its waits, when a reference to the
// caller's temporary would be dead.
engine::Sequence TcpIpServer::animationWaiting(std::string text) {
  static constexpr const char* kDots[] = {".", "..", "...", ""};
  // Steps 0 to 3 show one, two, three and no dots, then (3 + 1) % 4 returns to 0; a full round
  // takes four seconds.
  for (int step = 0;; step = (step + 1) % 4) {
    if (auto* l = waiting.get()) l->text = text + kDots[step];
    // Real time: the dots keep their pace whatever the game's time scale.
    co_await engine::waitRealtime(1.0f);
  }
}

void TcpIpServer::startLevel() {
  discovery::GameAnnouncer::stop();
  // A device that joined and went at once leaves the host waiting for the next one.
  if (ServerStateStream::currentState() != ServerState::ACCEPT && !BattleSession::isHost()) {
    loadScene->dispose();
    MultiplayerTcpServer::shutdown();
    // Makes the next update() call setUp(), which opens the listener and subscribes again.
    run = false;
    return;
  }
  const std::string key = save_str();
  // Must come before SendPlayerData(), which builds its record keys from this slot.
  Session::get().saveSlot = prefixOf(key);
  // The records go out ahead of the level name, because that name makes the other device load its
  // scene.
  SendPlayerData();
  loadedLevel = levelToHost().value_or(loadedLevel);
  ServerStateStream::send(DetonautDTO(loadedLevel, GameInfo::NEW_LEVEL_DATA));
  engine::Trace::event("lobby_start", {{"role", "host"}, {"level", loadedLevel}, {"key", key}});
  engine::SceneManager::loadScene(loadedLevel);
}

void TcpIpServer::SendPlayerData() {
  const auto skin = Save::getShopSave().detonautSkin;
  for (std::int32_t n = 1; n <= 2; ++n) {
    PlayerData record = Save::getSave(SaveKeys::playerKey(Session::get().saveSlot, n));
    // Written from the loop, so the number sent is right whatever the stored record holds.
    record.playerNumber = n;
    // Both records carry the skin chosen in this device's shop.
    record.detonautSkin = skin;
    ServerStateStream::send(DetonautDTO(encodePlayerData(record), GameInfo::PLAYER_DATA));
  }
}

void TcpIpServer::Close() {
  discovery::GameAnnouncer::stop();
  if (auto* l = waiting.get()) l->text = waitingText;
  stopWaiting();
  loadScene->dispose();
  // battleWaiting_ is already false once a match has started, so the host itself is asked too.
  if (battleWaiting_ || BattleHost::running()) {
    BattleHost::shutdown();
    BattleSession::end();
  }
  battleWaiting_ = false;
  if (auto* b = startButton.get()) b->setActive(false);
  if (MultiplayerTcpServer::threadStarted()) MultiplayerTcpServer::stop();
  gameObject().setActive(false);
  engine::GameObject* menu = screenController.get();
  if (!menu && scene()) menu = scene()->findWithTag("MainMenu");
  if (menu)
    if (auto* m = menu->getComponent<MainMenu>()) m->SetActiveToScreenController(true);
  // Lets the first update() after reopening run the whole set-up again.
  run = false;
}

void TcpIpServer::update() {
  // Escape is the panel navigator's way back: Close().
  if (!run) setUp();
  // Rewritten every frame, so new devices and changed round trips appear without an event.
  if (battleWaiting_)
    if (auto* l = devicesLabel.get()) l->text = battleLobbyText();
  // The listener could not open (the port is taken): say so instead of waiting forever.
  if (animating_ && ServerStateStream::currentState() != ServerState::WAITING) {
    const std::string failure = MultiplayerTcpServer::listenFailure();
    if (!failure.empty()) {
      // Also clears animating_, so the failure is reported once and the dots stop.
      stopWaiting();
      setProblem("Cannot host on port " + std::to_string(NetworkSettings::port()) + ": " + failure);
    }
  }
}

void TcpIpServer::onDestroy() {
  discovery::GameAnnouncer::stop();
  // The callback and the dots both use this object, so they end with it. The listeners are left
  // alone here; Close() shuts them down when the player goes back.
  loadScene->dispose();
  stopWaiting();
}

}  // namespace game
