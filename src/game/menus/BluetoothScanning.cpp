// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothScanning.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/MenuSceneLoad.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/PrefabDevice.h"
#include "game/multiplayer/BluetoothEvent.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/persistence/Session.h"
#include "game/streams/ClientStateStream.h"
#include "game/streams/NetworkStateStream.h"

namespace game {

void BluetoothScanning::start() {
  // start_ guards set-up, so whichever of start() and update() comes first does it and the other
  // skips it.
  if (!start_) setUp();
}

// Two clocks run here: sinceScan_ spaces the looks at the device list and animationTime_ drives
// the label. Set-up is tested again because Close() clears start_, so a panel that is shown again
// sets itself up on its next update.
void BluetoothScanning::update() {
  if (!start_) setUp();
  sinceScan_ += engine::Time::deltaTime();
  if (sinceScan_ >= scanSeconds) {
    // The overshoot is dropped, not carried over: at the default 2 s, a sum of 2.3 starts again
    // from 0.
    sinceScan_ = 0.0f;
    scan();
  }
  // A negative time means the label is not animated: the state before set-up and after cleanUp().
  if (animationTime_ < 0.0f) return;
  animationTime_ += engine::Time::deltaTime();
  // The label runs the waiting cycle on its text with one dot already added.
  scanning = bluetooth_lobby::waitingText(scanningText + ".", static_cast<long>(std::floor(animationTime_)));
  if (auto* label = scanText.get()) label->text = scanning;
}

void BluetoothScanning::setUp() {
  start_ = true;
  // The plain text has to be read before the first animated one is written, since every later step
  // is built from it.
  if (auto* label = scanText.get()) scanningText = label->text;
  animationTime_ = 0.0f;
  lastDeviceList.clear();
  engine::Trace::event("lobby_opened", {{"role", "client"},
                                        {"transport", "bluetooth"},
                                        {"backend", BluetoothUtilities::getInstance().backendKind()}});
  sinceScan_ = 0.0f;
  // The first look is made at once; with sinceScan_ just set to 0, the next follows a full
  // interval later.
  scan();
  // Both callbacks are delivered later on the main thread, so they hold a reference to the panel
  // and test it before use instead of capturing this.
  engine::ComponentRef<BluetoothScanning> self(this);
  *clk_ = BluetoothEvent::selectedDevice().asObservable().observeOnMainThread().subscribe(
      [self](const std::int32_t& index) {
        if (auto* s = self.get()) s->clickDevice(index);
      });
  // Waiting for the level name starts now, not once CONNECTED has reached the main thread:
  // the host names the level as soon as it accepts, and a name published before anyone
  // listened would be lost, leaving this device in the lobby for good.
  *newLevel_ = NetworkStateStream::getNewLevelData()
                   .filter([](const std::string& level) { return !level.empty(); })
                   .observeOnMainThread()
                   .subscribe([self](const std::string& level) {
                     auto* panel = self.get();
                     // The state is read when the name is delivered, not when it was published; a
                     // name delivered in any state but CONNECTED is dropped.
                     if (panel && ClientStateStream::currentState() == ClientState::CONNECTED)
                       panel->startLevel(level);
                   });
}

std::vector<std::string> BluetoothScanning::splitDevices(std::string_view list) {
  const std::string_view separator = BluetoothUtilities::kDeviceSeparator;
  std::vector<std::string> parts;
  std::size_t from = 0;
  // With a one-character separator ";" the text "A;;B" gives "A" (0 to 1), skips the empty part at
  // 2, then gives "B" (3 to 4); from becomes 5, past the size of 4, and the loop ends. The
  // separator must not be empty, or from would never advance.
  while (from <= list.size()) {
    std::size_t to = list.find(separator, from);
    if (to == std::string_view::npos) to = list.size();
    if (to > from) parts.emplace_back(list.substr(from, to - from));
    from = to + separator.size();
  }
  return parts;
}

void BluetoothScanning::scan() {
  const std::optional<std::string> list = BluetoothUtilities::getInstance().scanning();
  // No answer, or the same text as last time, leaves the entries as they are, so an unchanged list
  // does not destroy an entry the player is about to tap.
  if (!list || *list == lastDeviceList) return;
  // Taken before clear(), which empties the vector. Only the step from no entries to some moves
  // the selection.
  const bool wasEmpty = deviceEntries.empty();
  clear();
  i = 0;
  for (const std::string& part : splitDevices(*list)) addElement(part, i++);
  // The keys start on the first device once there is one to choose.
  if (wasEmpty && !deviceEntries.empty())
    if (auto* navigator = gameObject().getComponentInParent<PanelNavigator>())
      if (auto* entry = deviceEntries.front().get())
        if (auto* device = entry->getComponent<PrefabDevice>()) navigator->select(device);
  lastDeviceList = *list;
}

void BluetoothScanning::addElement(const std::string& text, std::int32_t index) {
  engine::GameObject* t = bluetoothDevice.get();
  engine::GameObject* content = contentScrollView.get();
  engine::Scene* s = scene();
  if (!t || !content || !s) return;
  engine::GameObject& entry = s->instantiate(*t, content);
  entry.name = "Device " + std::to_string(index);
  entry.transform().setLocalScale({1.0f, 1.0f});
  for (auto* label : entry.getComponentsInChildren<engine::Label>(true)) label->text = text;
  // The id is the entry's position in the list, the number clickDevice() later hands to the
  // connection.
  if (auto* device = entry.getComponent<PrefabDevice>()) device->id = index;
  // Activated last, so the entry already has its own text and id when it appears.
  entry.setActive(true);
  deviceEntries.emplace_back(&entry);
}

void BluetoothScanning::clickDevice(std::int32_t index) {
  // A tap while a connection is already running is ignored, so a second one is not started beside
  // it.
  if (MultiplayerBluetoothClient::running()) return;
  // CONNECTING is published before the thread starts, so whatever the connection itself reports
  // comes after it.
  BluetoothEvent::bluetoothSate().publish({index, BluetoothClientState::CONNECTING});
  engine::Trace::event("lobby_connect", {{"role", "client"}, {"device", index}, {"transport", "bluetooth"}});
  MultiplayerBluetoothClient::open();
  // The index is captured by value because the lambda runs on the connection thread, after this
  // call may have returned.
  client().start([index] { MultiplayerBluetoothClient::connect(index); });
}

void BluetoothScanning::startLevel(const std::string& level) {
  Session::get().saveSlot = "temp";
  engine::Trace::event("lobby_start", {{"role", "client"}, {"level", level}, {"transport", "bluetooth"}});
  loadMenuScene(level);
}

// Destroys the entries that are still alive, then forgets them all, even when there is no scene to
// destroy them in.
void BluetoothScanning::clear() {
  if (engine::Scene* s = scene())
    for (auto& ref : deviceEntries)
      if (auto* o = ref.alive()) s->destroy(*o);
  deviceEntries.clear();
}

void BluetoothScanning::cleanUp() {
  clk_->dispose();
  newLevel_->dispose();
  animationTime_ = -1.0f;
  // The next setUp() reads its base text from this label, so leaving an animated text there would
  // add its dots to the base. An empty scanningText means there is nothing to put back.
  if (auto* label = scanText.get(); label && !scanningText.empty()) label->text = scanningText;
  BluetoothUtilities::getInstance().cancelDiscovery();
}

// Beyond cleanUp(), this resets start_ and the list, so the panel can be used again; onDestroy()
// needs the clean-up alone.
void BluetoothScanning::Close() {
  cleanUp();
  start_ = false;
  clear();
  lastDeviceList.clear();
}

void BluetoothScanning::onDestroy() { cleanUp(); }

}  // namespace game
