// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/BluetoothSetting.h"

#include <cstdlib>

#include "engine/bluetooth/BluezDeviceBackend.h"
#include "engine/bluetooth/LocalDeviceBackend.h"
#include "engine/store/Preferences.h"

namespace game {

// Turns two environment variables into the Bluetooth backend and the service name the game uses.
// parse() maps the text to a choice, fromEnvironment() falls back to BlueZ where parse() finds
// none, and makeBackend() builds the backend for that choice. check() uses the same parse(), so it
// complains about exactly the values that fromEnvironment() replaces. The match is exact and
// case-sensitive: "Local" names no choice.
std::optional<BluetoothChoice> BluetoothSetting::parse(std::string_view value) {
  if (value.empty() || value == "bluez") return BluetoothChoice::Bluez;
  if (value == "local") return BluetoothChoice::Local;
  if (value == "local-off") return BluetoothChoice::LocalOff;
  if (value == "none") return BluetoothChoice::None;
  return std::nullopt;
}

std::string BluetoothSetting::check() {
  const char* value = std::getenv(kVariable);
  if (!value || parse(value)) return {};
  std::string shown;
  // Cut to 40 characters, with a '?' for each byte outside printable ASCII, so the message stays
  // on one line: a tab in "lo<tab>cal" shows as "lo?cal".
  for (const char* c = value; *c && shown.size() < 40; ++c) shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
  return std::string(kVariable) + "=\"" + shown + "\" is not one of bluez, local, local-off, none";
}

BluetoothChoice BluetoothSetting::fromEnvironment() {
  const char* value = std::getenv(kVariable);
  return parse(value ? value : "").value_or(BluetoothChoice::Bluez);
}

std::string BluetoothSetting::serviceName() {
  const char* value = std::getenv(kServiceVariable);
  if (!value || !*value) return kServiceName;
  std::string name;
  // Unprintable bytes are left out and do not count towards the 64; a value made of nothing else
  // gives the default name.
  for (const char* c = value; *c && name.size() < 64; ++c)
    if (*c >= 0x20 && *c < 0x7F) name += *c;
  return name.empty() ? std::string(kServiceName) : name;
}

std::shared_ptr<engine::bluetooth::DeviceBackend> BluetoothSetting::makeBackend(BluetoothChoice choice) {
  using namespace engine::bluetooth;
  switch (choice) {
    case BluetoothChoice::Local:
    case BluetoothChoice::LocalOff: {
      const auto& store = engine::store::Preferences::instance();
      const std::filesystem::path dataDir =
          store.isOpen() ? store.filePath().parent_path() : engine::store::Preferences::defaultDataDir();
      // Both local choices share the folder and name; the last argument alone tells them apart,
      // true for Local and false for LocalOff.
      return std::make_shared<LocalDeviceBackend>(LocalDeviceBackend::defaultFolder(dataDir),
                                                  LocalDeviceBackend::defaultName(),
                                                  choice == BluetoothChoice::Local);
    }
    case BluetoothChoice::None:
      return makeNoAdapterBackend("Bluetooth is turned off for this game (" + std::string(kVariable) +
                                  "=none).");
    case BluetoothChoice::Bluez:
      break;
  }
  return makeBluezBackend();
}

}  // namespace game
