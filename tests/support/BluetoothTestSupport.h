// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bluetooth for tests: a private folder for the local backend, and a fake backend whose
// adapter and device list a test sets by hand.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bluetooth/DeviceBackend.h"
#include "engine/bluetooth/LocalDeviceBackend.h"

namespace test_support {

/// A fresh folder under the test temporary folder; the local backend's own folder goes
/// inside it (`services()`). Removed with everything in it afterwards.
class BluetoothFolder {
 public:
  BluetoothFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "detonaut-bt-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
  }
  ~BluetoothFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  BluetoothFolder(const BluetoothFolder&) = delete;
  BluetoothFolder& operator=(const BluetoothFolder&) = delete;

  std::filesystem::path services() const { return root_ / "services"; }
  std::shared_ptr<engine::bluetooth::LocalDeviceBackend> device(const std::string& name,
                                                                bool powered = true) const {
    return std::make_shared<engine::bluetooth::LocalDeviceBackend>(services(), name, powered);
  }

 private:
  std::filesystem::path root_;
};

/// An adapter and a device list set by the test. Sockets are never made.
class FakeBluetoothBackend final : public engine::bluetooth::DeviceBackend {
 public:
  using Presence = engine::bluetooth::AdapterState::Presence;

  void set(Presence presence, bool powered, std::string name = "Fake adapter", std::string reason = {}) {
    std::lock_guard lock(mutex_);
    state_.presence = presence;
    state_.powered = powered;
    state_.name = std::move(name);
    state_.reason = std::move(reason);
  }
  void setDevices(std::vector<std::string> labels) {
    std::lock_guard lock(mutex_);
    devices_.clear();
    for (auto& l : labels) devices_.push_back({l, "fake:" + l});
  }
  /// Whether powerOn() switches the adapter on.
  std::atomic<bool> powerOnWorks{true};
  std::atomic<int> powerOnCalls{0};
  std::atomic<int> listenCalls{0};

  std::string kind() const override { return "fake"; }
  engine::bluetooth::AdapterState adapter() override {
    std::lock_guard lock(mutex_);
    return state_;
  }
  void powerOn() override {
    ++powerOnCalls;
    std::lock_guard lock(mutex_);
    if (powerOnWorks && state_.presence == Presence::Present) state_.powered = true;
  }
  std::vector<engine::bluetooth::Device> devices() override {
    std::lock_guard lock(mutex_);
    return devices_;
  }
  std::shared_ptr<engine::bluetooth::RfcommListener> listen(const std::string&, const std::string&,
                                                            std::string* error) override {
    ++listenCalls;
    if (error) *error = "fake backend";
    return nullptr;
  }
  std::shared_ptr<engine::bluetooth::RfcommStream> socketFor(const engine::bluetooth::Device&,
                                                             std::string* error) override {
    if (error) *error = "fake backend";
    return nullptr;
  }
  bool connect(engine::bluetooth::RfcommStream&, const engine::bluetooth::Device&, const std::string&,
               std::string* error) override {
    if (error) *error = "fake backend";
    return false;
  }

 private:
  std::mutex mutex_;
  engine::bluetooth::AdapterState state_;
  std::vector<engine::bluetooth::Device> devices_;
};

}  // namespace test_support
