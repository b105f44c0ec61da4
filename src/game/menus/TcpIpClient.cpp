// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/TcpIpClient.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TcpIpServer.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/multiplayer/PlayerName.h"
#include "game/multiplayer/WireLog.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/multiplayer/discovery/GameFinder.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

/// Only a campaign level or the battle arena may be loaded at the peer's word.
bool isPlayableLevel(const std::string& name) {
  if (name == "Battle") return true;
  // Stage numbers run from 1 to kLevelCount, both included.
  for (std::int32_t b = 1; b <= DataStore::kLevelCount; ++b)
    if (DataStore::stageName(b) == name) return true;
  return false;
}

// Read from a steady clock, so the difference of two readings is true elapsed time even when the
// system time is changed; a single reading is not a date.
double monotonicMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string TcpIpClient::typed() const {
  if (auto* f = field.get()) return f->text();
  return {};
}

void TcpIpClient::setStatus(const std::string& text) {
  if (auto* l = status.get()) l->text = text;
}

void TcpIpClient::onEnable() {
  // Looked up only when no field was set; without one, typed() returns an empty text.
  if (!field)
    if (auto* o = inputIp.get()) field = o->getComponentInChildren<engine::InputField>();
  // With attempted_ false showProgress() leaves the status line alone until an attempt starts, and
  // clearing held_ drops a message from an earlier visit.
  attempted_ = false;
  held_.clear();
  setStatus("");
  *connectPending_ = false;
  // Subscribes again only after the old subscription was disposed, as Close() does; a second live
  // one would start the same level twice.
  if (newLevel->isDisposed())
    *newLevel = NetworkStateStream::getNewLevelData().observeOnMainThread().subscribe(
        [this](const std::string& level) { startLevel(level); });
  engine::Trace::event("lobby_opened", {{"role", "client"}});
}

// Without a menu to ask, the answer is false and the attempt counts as a campaign one.
bool TcpIpClient::joinsBattle() const {
  engine::GameObject* menu = screenController.get();
  if (!menu && scene()) menu = scene()->findWithTag("MainMenu");
  auto* m = menu ? menu->getComponent<MainMenu>() : nullptr;
  return m && m->isMultiBattle;
}

void TcpIpClient::Connect() { connectTo(typed()); }

void TcpIpClient::connectTo(const std::string& address, std::uint16_t port) {
  // One attempt at a time: a running one keeps its battle session and its status.
  if (MultiplayerTcpClient::isRun()) return;
  // A battle: once connected this device asks the host for places for its players.
  if (joinsBattle())
    BattleSession::beginClient(Session::get().battle.humans, ownPlayerName());
  else
    BattleSession::end();
  *joinSent_ = false;
  // The battle session and joinSent_ are set before the thread starts, so the new connection is
  // never judged by the values of the last attempt.
  if (!MultiplayerTcpClient::startThread(address, port)) return;
  // From here showProgress() may write the status line, and an older held message no longer blocks
  // it.
  attempted_ = true;
  held_.clear();
  setStatus(kConnecting);
  engine::Trace::event("lobby_connect", {{"role", "client"}, {"address", WireLog::printable(address, 45)}});
}

void TcpIpClient::startLevel(const std::string& level) {
  // "new level" is the portal's word, meant for a level in play, not for the lobby.
  if (ClientStateStream::currentState() != ClientState::CONNECTED || level == "new level") return;
  // Both tests are needed: a valid stage name may have no builder in this build, and having a
  // builder does not make a scene one the host may choose.
  if (!isPlayableLevel(level) || !engine::SceneManager::hasBuilder(level)) {
    // Kept in held_ because stop() ends the attempt, and showProgress() would otherwise replace
    // the explanation on a later frame.
    held_ = "The host plays \"" + WireLog::printable(level, 24) + "\", which this game cannot load";
    setStatus(held_);
    MultiplayerTcpClient::stop();
    return;
  }
  // The slot is switched before the scene loads, so the level starts on the temporary records and
  // not on the slot the session held before.
  Session::get().saveSlot = std::string(SaveKeys::TEMP);
  engine::Trace::event("lobby_start", {{"role", "client"}, {"level", level}});
  engine::SceneManager::loadScene(level);
}

// Device 0 is the host, and a negative round trip shows as dots: a device 1 named Bob with -1
// reads "Bob (...)". An empty lobby gives an empty text, which showProgress() replaces with the
// waiting message.
std::string TcpIpClient::battleLobbyText() {
  std::string text;
  for (const auto& e : BattleSession::lobby()) {
    if (!text.empty()) text += ", ";
    text += e.name + (e.device == 0       ? " (host)"
                      : e.roundTripMs < 0 ? " (...)"
                                          : " (" + std::to_string(e.roundTripMs) + " ms)");
  }
  return text;
}

void TcpIpClient::showProgress() {
  // Silent before the first attempt and while a held message must stay readable.
  if (!attempted_ || !held_.empty()) return;
  if (MultiplayerTcpClient::isRun()) {
    const bool connected = ClientStateStream::currentState() == ClientState::CONNECTED;
    if (connected && BattleSession::isClient()) {
      // This runs every frame, so the flag limits the request for places to one per attempt, sent
      // only once the connection stands.
      if (!*joinSent_) {
        *joinSent_ = true;
        ClientStateStream::send(battlewire::join({BattleSession::localPlayers(), BattleSession::name()}));
      }
      const std::string lobby = battleLobbyText();
      setStatus(lobby.empty() ? std::string(kWaitingForHost) : "In the battle's lobby: " + lobby);
      return;
    }
    setStatus(connected ? kWaitingForHost : kConnecting);
    return;
  }
  // A recorded failure comes before the plain closed message because it names the cause. If
  // neither applies, the last status stays.
  const std::string failure = MultiplayerTcpClient::lastFailure();
  if (!failure.empty())
    setStatus(failure);
  else if (ClientStateStream::currentState() == ClientState::CLOSED)
    setStatus("The host closed the connection");
}

// ---- the games found on the network ----------------------------------------------------------

std::optional<IpAddress> TcpIpClient::ownAddress() {
  // The setting replaces detection instead of backing it up: a configured text that does not parse
  // gives no address.
  const std::string configured = NetworkSettings::listenAddress();
  return configured.empty() ? TcpIpServer::GetLocalIPAddress() : IpAddress::parse(configured);
}

void TcpIpClient::keepSearching() {
  if (MultiplayerTcpClient::isRun()) {
    // Only the first frame of an attempt does this work; the buttons go too, so no other game can
    // be chosen meanwhile.
    if (searching_) {
      discovery::GameFinder::stop();
      clearList();
    }
    searching_ = false;
    return;
  }
  if (searching_) return;
  // Set before the early returns below, so a search that cannot start is not tried again each
  // frame, and showSearch() can still give the reason.
  searching_ = true;
  clearList();
  const auto own = ownAddress();
  if (!own) return;
  discovery::GameFinder::start(*own, NetworkSettings::port());
  if (!discovery::GameFinder::problem().empty()) return;
  // A copy without a window runs the menu's frames as fast as they go: until the first
  // answer (for kListedWithinSeconds at most) it keeps to real time, so that a script sees
  // on the list, some frames on, what a player would see.
  waitingForFirst_ = true;
  // update() measures the time limit of the wait from here.
  searchStartedAt_ = monotonicMs();
  engine::Time::setKeepsRealTime(true);
}

void TcpIpClient::stopWaitingForFirst() {
  if (!waitingForFirst_) return;
  waitingForFirst_ = false;
  // An attempt under way owns the clock: its connection keeps to real time itself.
  if (!MultiplayerTcpClient::isRun()) engine::Time::setKeepsRealTime(false);
}

void TcpIpClient::stopSearching() {
  // Comes before the test of searching_, so a wait still open is ended even if the search has
  // already stopped.
  stopWaitingForFirst();
  if (!searching_) return;
  searching_ = false;
  discovery::GameFinder::stop();
}

void TcpIpClient::clearList() {
  // Buttons that were already destroyed are passed over through alive().
  if (engine::Scene* s = scene())
    for (auto& ref : entries_)
      if (auto* o = ref.alive()) s->destroy(*o);
  entries_.clear();
  listed_.clear();
  // Zero stands for nothing shown, so any other version of the finder makes refreshList() build
  // the list again.
  listedVersion_ = 0;
}

void TcpIpClient::refreshList() {
  // Called every frame; the buttons are remade only when the finder's version has moved.
  if (!searching_ || discovery::GameFinder::version() == listedVersion_) return;
  listedVersion_ = discovery::GameFinder::version();
  std::vector<discovery::FoundGame> games = discovery::GameFinder::games();
  for (const auto& g : games) {
    // A game is recognised by address and port, so a new name alone is not traced as a new find.
    // The comparison needs the old listed_, which is replaced further down.
    const bool known = std::any_of(listed_.begin(), listed_.end(), [&](const discovery::FoundGame& o) {
      return o.address == g.address && o.port == g.port;
    });
    if (!known)
      engine::Trace::event("game_found", {{"name", g.name},
                                          {"mode", std::string(discovery::modeWord(g.mode))},
                                          {"address", g.address},
                                          {"port", g.port},
                                          {"by", std::string(g.browsed ? "dns-sd" : "broadcast")},
                                          {"mono_ms", monotonicMs()}});
  }
  if (engine::Scene* s = scene())
    for (auto& ref : entries_)
      if (auto* o = ref.alive()) s->destroy(*o);
  entries_.clear();
  listed_ = std::move(games);
  engine::GameObject* content = gamesContent.get();
  engine::Scene* s = scene();
  // listed_ is already up to date here, so listedGames() and joinFound() work even without an
  // object to hold buttons.
  if (!content || !s) return;
  // The buttons hold a component reference instead of a bare pointer, so a press after the panel
  // is gone does nothing.
  engine::ComponentRef<TcpIpClient> self(this);
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    std::string text = listed_[i].label();
    // Two hosts of one name are told apart by their addresses.
    const auto same = std::count_if(listed_.begin(), listed_.end(),
                                    [&](const discovery::FoundGame& o) { return o.label() == text; });
    // The count includes the game itself, so 1 means unique. With two games labelled alike both
    // count 2, and each gets its address.
    if (same > 1) text += " (" + listed_[i].address + ")";
    engine::Button& entry = screen::button(*s, *content, "Game " + std::to_string(i), text, {0.0f, 0.0f},
                                           {620.0f, 52.0f}, [self, i] {
                                             if (auto* panel = self.get()) panel->joinFound(i);
                                           });
    entries_.emplace_back(&entry.gameObject());
  }
}

// The cases go from the strongest obstacle to the normal state: no search, no address, a finder
// problem, then an empty or filled list.
void TcpIpClient::showSearch() {
  auto* l = searchText.get();
  if (!l) return;
  const std::string problem = discovery::GameFinder::problem();
  if (!searching_)
    l->text = "";
  else if (!ownAddress())
    l->text = "This device has no local network address: type the host's";
  else if (!problem.empty())
    l->text = problem;
  else
    l->text = listed_.empty() ? "Looking for games..." : "Choose a game, or type an address";
}

void TcpIpClient::joinFound(std::size_t index) {
  // A press may carry an index from a longer, earlier list.
  if (index >= listed_.size()) return;
  // A copy, so the chosen game does not depend on listed_ while the attempt starts.
  const discovery::FoundGame game = listed_[index];
  const bool wantsBattle = joinsBattle();
  // Both sides must agree: a battle game chosen from the campaign menu compares true with false
  // and is refused.
  if ((game.mode == discovery::HostedMode::Battle) != wantsBattle) {
    held_.clear();
    // Keeps showProgress() from writing over the advice with the outcome of an earlier attempt.
    attempted_ = false;
    setStatus(game.name + (wantsBattle ? " hosts the campaign: join it from MultiPlayer, Campaign"
                                       : " hosts a battle: join it from MultiPlayer, Battle"));
    return;
  }
  engine::Trace::event("game_chosen", {{"name", game.name}, {"address", game.address}, {"port", game.port}});
  connectTo(game.address, game.port);
}

void TcpIpClient::Close() {
  stopSearching();
  clearList();
  if (auto* f = field.get()) f->deactivate();
  MultiplayerTcpClient::stop();
  BattleSession::end();
  // A level name that arrives late can no longer load a scene after the player has left;
  // onEnable() subscribes anew.
  newLevel->dispose();
  gameObject().setActive(false);
  engine::GameObject* menu = screenController.get();
  if (!menu && scene()) menu = scene()->findWithTag("MainMenu");
  if (menu)
    if (auto* m = menu->getComponent<MainMenu>()) m->SetActiveToScreenController(true);
}

void TcpIpClient::update() {
  // Enter in the field connects; on a button the panel navigator presses that button,
  // and Escape is its way back (Close()).
  auto* f = field.get();
  const bool inField = f && engine::EventSystem::current().selected() == f;
  if (inField &&
      (engine::Input::getKeyDown(engine::Key::Enter) || engine::Input::getKeyDown(engine::Key::KeypadEnter)))
    *connectPending_ = true;
  // Comes first because the list, the wait and both text lines below depend on whether a search is
  // running this frame. The wait ends with the first game listed, with the end of the search, or
  // after 3.0 * 1000 = 3000 ms.
  keepSearching();
  refreshList();
  if (waitingForFirst_ &&
      (!searching_ || !listed_.empty() || monotonicMs() - searchStartedAt_ > kListedWithinSeconds * 1000.0))
    stopWaitingForFirst();
  showSearch();
  showProgress();
}

void TcpIpClient::lateUpdate() {
  // After every Update, when the field has ended its edit on this Enter.
  if (!*connectPending_) return;
  *connectPending_ = false;
  // Reads the field now, so the attempt uses the finished text.
  Connect();
}

void TcpIpClient::onDestroy() {
  // The callback captures this object, so it must not outlive it. The connection is not stopped
  // here; Close() does that when the player goes back.
  newLevel->dispose();
  stopSearching();
}

}  // namespace game
