// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "engine/bluetooth/DeviceBackend.h"

namespace engine::bluetooth {

namespace {

// Answers for a machine without an adapter through the same DeviceBackend interface as a real one.
// The reason given at creation is kept unchanged and comes back both in the adapter state and in
// the error of listen, socketFor and connect. Those three fail at once, and the device list stays
// empty.
class NoAdapterBackend final : public DeviceBackend {
 public:
  explicit NoAdapterBackend(std::string reason) : reason_(std::move(reason)) {}
  std::string kind() const override { return "none"; }
  AdapterState adapter() override {
    AdapterState s;
    s.presence = AdapterState::Presence::Absent;
    s.reason = reason_;
    return s;
  }
  void powerOn() override {}
  std::vector<Device> devices() override { return {}; }
  std::shared_ptr<RfcommListener> listen(const std::string&, const std::string&,
                                         std::string* error) override {
    // A caller that does not want the reason may pass null.
    if (error) *error = reason_;
    return nullptr;
  }
  std::shared_ptr<RfcommStream> socketFor(const Device&, std::string* error) override {
    if (error) *error = reason_;
    return nullptr;
  }
  bool connect(RfcommStream&, const Device&, const std::string&, std::string* error) override {
    if (error) *error = reason_;
    return false;
  }

 private:
  std::string reason_;
};

}  // namespace

std::unique_ptr<DeviceBackend> makeNoAdapterBackend(std::string reason) {
  return std::make_unique<NoAdapterBackend>(std::move(reason));
}

}  // namespace engine::bluetooth
