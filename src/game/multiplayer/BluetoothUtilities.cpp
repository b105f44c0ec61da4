// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothUtilities.h"

#include "game/multiplayer/BluetoothSetting.h"
#include "game/multiplayer/NetworkSession.h"

namespace game {

namespace {
using engine::bluetooth::AdapterState;
}

// Gives the lobby and the transport one shared way to the Bluetooth backend, which backend() makes
// when first needed. scanning() turns the devices found into list text and stores the same devices
// in lastList_; createRfcommSocketToServiceRecord() later takes an index into that list. mutex_
// guards backend_ and lastList_, while calls on the backend itself are made without it. As
// backend() takes the lock too, it must not be called with mutex_ held.
BluetoothUtilities& BluetoothUtilities::getInstance() { return *NetworkSession::get().bluetoothAdapter; }

void BluetoothUtilities::useBackend(std::shared_ptr<engine::bluetooth::DeviceBackend> backend) {
  BluetoothUtilities& self = getInstance();
  std::lock_guard lock(self.mutex_);
  self.backend_ = std::move(backend);
  // The remembered devices came from the previous backend, so their indices must not reach the new
  // one.
  self.lastList_.clear();
}

void BluetoothUtilities::release() {
  std::shared_ptr<engine::bluetooth::DeviceBackend> last;
  {
    BluetoothUtilities& self = getInstance();
    std::lock_guard lock(self.mutex_);
    last = std::move(self.backend_);
    self.lastList_.clear();
  }
  // Destroyed outside the lock: a backend may wait for its own thread.
  last.reset();
}

std::shared_ptr<engine::bluetooth::DeviceBackend> BluetoothUtilities::backend() {
  std::lock_guard lock(mutex_);
  if (!backend_) backend_ = BluetoothSetting::makeBackend(BluetoothSetting::fromEnvironment());
  // Returns a shared pointer, so a caller's backend outlives a release() on another thread until
  // that call is done.
  return backend_;
}

bool BluetoothUtilities::deviceHaveBluetooth() {
  // Checking counts as having Bluetooth; isChecking() tells that case apart.
  return backend()->adapter().presence != AdapterState::Presence::Absent;
}

bool BluetoothUtilities::isChecking() {
  return backend()->adapter().presence == AdapterState::Presence::Checking;
}

bool BluetoothUtilities::isEnabled() {
  // One snapshot answers both questions, so presence and power belong to the same moment.
  const AdapterState s = backend()->adapter();
  return s.presence == AdapterState::Presence::Present && s.powered;
}

void BluetoothUtilities::enableBluetooth() { backend()->powerOn(); }

std::string BluetoothUtilities::getName() { return backend()->adapter().name; }

std::string BluetoothUtilities::missingReason() { return backend()->adapter().reason; }

namespace {

// The first `characters` characters of UTF-8 `text`, and "…" when that is not all of it.
std::string cutToCharacters(const std::string& text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    // Cuts at the first byte of the character after the limit, so no character is split. For
    // "héllo" and 2, the 'l' at byte 3 is the third character, and the result is "hé…"; a text of
    // exactly 2 characters comes back whole.
    if (seen++ == characters) return text.substr(0, i) + "\u2026";
  }
  return text;
}

}  // namespace

std::string BluetoothUtilities::joinDevices(const std::vector<engine::bluetooth::Device>& devices) {
  std::string text;
  for (const auto& d : devices) {
    std::string label = d.label;
    // The search starts over after each replacement, so a separator formed by joining the pieces
    // is found too. It ends because each pass makes the label shorter.
    for (std::size_t at; (at = label.find(kDeviceSeparator)) != std::string::npos;)
      label.replace(at, kDeviceSeparator.size(), " ");
    label = cutToCharacters(label, kMaxLabelCharacters);
    if (label.empty()) continue;
    if (!text.empty()) text += kDeviceSeparator;
    text += label;
  }
  return text;
}

std::optional<std::string> BluetoothUtilities::scanning() {
  auto b = backend();
  b->startDiscovery();
  std::vector<engine::bluetooth::Device> devices = b->devices();
  // An entry whose label is empty would not be shown, and would shift every index after it.
  std::erase_if(devices, [](const engine::bluetooth::Device& d) { return joinDevices({d}).empty(); });
  std::string text = joinDevices(devices);
  std::lock_guard lock(mutex_);
  // Stored even when empty, so after a scan that finds nothing the old indices name no device.
  lastList_ = std::move(devices);
  if (text.empty()) return std::nullopt;
  return text;
}

bool BluetoothUtilities::cancelDiscovery() {
  backend()->cancelDiscovery();
  return true;
}

std::shared_ptr<BluetoothServerSocket> BluetoothUtilities::listenUsingRfcommWithServiceRecord(
    const std::string& name, const std::string& uuid) {
  std::string error;
  auto listener = backend()->listen(name, uuid, &error);
  return std::make_shared<BluetoothServerSocket>(std::move(listener), error);
}

std::shared_ptr<BluetoothSocket> BluetoothUtilities::createRfcommSocketToServiceRecord(
    const std::string& uuid, int index) {
  auto b = backend();
  engine::bluetooth::Device device;
  {
    std::lock_guard lock(mutex_);
    // The negative test comes first because -1 cast to size_t would be a huge number. The device
    // is copied under the lock, and socketFor() then runs without it.
    if (index < 0 || static_cast<std::size_t>(index) >= lastList_.size())
      return std::make_shared<BluetoothSocket>("no device " + std::to_string(index) + " in the list");
    device = lastList_[static_cast<std::size_t>(index)];
  }
  std::string error;
  auto stream = b->socketFor(device, &error);
  if (!stream) return std::make_shared<BluetoothSocket>(error);
  return std::make_shared<BluetoothSocket>(b, std::move(device), uuid, std::move(stream));
}

std::string BluetoothUtilities::backendKind() { return backend()->kind(); }

}  // namespace game
