#include "game/menus/TcpIpClient.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "game/multiplayer/MultiplayerTcpClient.h"
#include "game/multiplayer/WireLog.h"
#include "game/persistence/DataStore.h"
#include "game/persistence/SaveKeys.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/GameModeStream.h"
#include "game/streams/NetworkStateStream.h"

namespace game {

namespace {

/// Only a campaign level or the battle arena may be loaded at the peer's word.
bool isPlayableLevel(const std::string& name) {
  if (name == "Battle") return true;
  for (std::int32_t b = 1; b <= DataStore::kLevelCount; ++b)
    if (DataStore::stageName(b) == name) return true;
  return false;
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
  if (!field)
    if (auto* o = inputIp.get()) field = o->getComponentInChildren<engine::InputField>();
  attempted_ = false;
  held_.clear();
  setStatus("");
  *connectPending_ = false;
  if (newLevel->isDisposed())
    *newLevel = NetworkStateStream::getNewLevelData().observeOnMainThread().subscribe(
        [this](const std::string& level) { startLevel(level); });
  engine::Trace::event("lobby_opened", {{"role", "client"}});
}

void TcpIpClient::Connect() {
  if (MultiplayerTcpClient::isRun) return;
  const std::string address = typed();
  if (!MultiplayerTcpClient::startThread(address)) return;
  attempted_ = true;
  held_.clear();
  setStatus(kConnecting);
  engine::Trace::event("lobby_connect", {{"role", "client"}, {"address", WireLog::printable(address, 45)}});
}

void TcpIpClient::startLevel(const std::string& level) {
  // "new level" is the portal's word, meant for a level in play, not for the lobby.
  if (ClientStateStream::currentState() != ClientState::CONNECTED || level == "new level") return;
  if (!isPlayableLevel(level) || !engine::SceneManager::hasBuilder(level)) {
    held_ = "The host plays \"" + WireLog::printable(level, 24) + "\", which this game cannot load";
    setStatus(held_);
    MultiplayerTcpClient::stop();
    return;
  }
  GameModeStream::saveMode = std::string(SaveKeys::TEMP);
  engine::Trace::event("lobby_start", {{"role", "client"}, {"level", level}});
  engine::SceneManager::loadScene(level);
}

void TcpIpClient::showProgress() {
  if (!attempted_ || !held_.empty()) return;
  if (MultiplayerTcpClient::isRun) {
    setStatus(ClientStateStream::currentState() == ClientState::CONNECTED ? kWaitingForHost : kConnecting);
    return;
  }
  const std::string failure = MultiplayerTcpClient::lastFailure();
  if (!failure.empty())
    setStatus(failure);
  else if (ClientStateStream::currentState() == ClientState::CLOSED)
    setStatus("The host closed the connection");
}

void TcpIpClient::Close() {
  if (auto* f = field.get()) f->deactivate();
  MultiplayerTcpClient::stop();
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
  showProgress();
}

void TcpIpClient::lateUpdate() {
  // After every Update, when the field has ended its edit on this Enter.
  if (!*connectPending_) return;
  *connectPending_ = false;
  Connect();
}

void TcpIpClient::onDestroy() { newLevel->dispose(); }

}  // namespace game
