// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bluetooth without a radio: copies of the game on one machine (one user) see each other as
// devices. A hosting copy's service is a Unix-domain socket in a private folder, with a
// small file beside it holding the host's name; the device list is the other copies'
// services found there. Sockets left by a copy that died are cleared when listed.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/bluetooth/DeviceBackend.h"

namespace engine::bluetooth {

class LocalDeviceBackend final : public DeviceBackend {
 public:
  /// Services live in `folder` (made with owner-only access if missing). `name` is what the
  /// other copies show for this one; `powered` false starts with the adapter switched off.
  LocalDeviceBackend(std::filesystem::path folder, std::string name, bool powered = true);

  /// `$XDG_RUNTIME_DIR/detonaut-bluetooth`, or `<dataDir>/bluetooth` when that is unset.
  static std::filesystem::path defaultFolder(const std::filesystem::path& dataDir);
  /// The host name and process number: two copies on one machine need different names.
  static std::string defaultName();

  std::string kind() const override { return "local"; }
  AdapterState adapter() override;
  void powerOn() override { powered_ = true; }
  std::vector<Device> devices() override;
  std::shared_ptr<RfcommListener> listen(const std::string& serviceName, const std::string& uuid,
                                         std::string* error) override;
  std::shared_ptr<RfcommStream> socketFor(const Device& device, std::string* error) override;
  bool connect(RfcommStream& stream, const Device& device, const std::string& uuid,
               std::string* error) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  /// Makes the folder or checks that it is ours alone; empty when fine, else why not.
  std::string prepareFolder();

  std::filesystem::path folder_;
  std::string name_;
  std::atomic<bool> powered_;
  std::atomic<int> nextService_{0};
  std::mutex folderMutex_;
  /// Services this backend offers: a device does not list itself.
  std::set<std::string> own_;
};

}  // namespace engine::bluetooth
