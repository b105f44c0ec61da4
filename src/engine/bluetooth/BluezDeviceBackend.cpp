// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/bluetooth/BluezDeviceBackend.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>
#include <sdbus-c++/sdbus-c++.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"

namespace engine::bluetooth {

namespace {

using namespace std::chrono_literals;

// Two separate paths run through this code. Adapter state and the device list come from a worker
// loop that reads the bus, builds the new values aside and publishes them under one mutex, so
// callers copy the last result and leave wishes as flags that wake the loop. Listening and
// connecting skip the worker and block their caller: the host binds a channel, listens and then
// publishes that channel in a service record, and the joining side reads the record before it
// connects. The bus connection and the discovery state belong to the worker and have no lock.
constexpr auto kBusTimeout = 1500ms;
// Bounds the RFCOMM connect alone; the record lookup that runs before it has its own timing.
constexpr auto kConnectTimeout = std::chrono::milliseconds(15000);
constexpr const char* kService = "org.bluez";
constexpr const char* kAdapterInterface = "org.bluez.Adapter1";
constexpr const char* kDeviceInterface = "org.bluez.Device1";

using Properties = std::map<std::string, sdbus::Variant>;
using ManagedObjects = std::map<sdbus::ObjectPath, std::map<std::string, Properties>>;

// The macros of the library make compound literals, which C++ does not have.
bdaddr_t anyAddress() { return bdaddr_t{{0, 0, 0, 0, 0, 0}}; }
// The bytes are stored lowest first, so the three 0xff come last here. sdp_connect takes this
// value to mean the record server on this machine rather than a remote device.
bdaddr_t localAddress() { return bdaddr_t{{0, 0, 0, 0xff, 0xff, 0xff}}; }

template <class T>
std::optional<T> property(const Properties& p, const char* name) {
  const auto it = p.find(name);
  // A missing property and one of another type both read as nullopt, so callers pick a default
  // with value_or and a malformed reply does not throw from get().
  if (it == p.end() || !it->second.containsValueOfType<T>()) return std::nullopt;
  return it->second.get<T>();
}

// A device's name comes from the air: only printable ASCII of a bounded length is shown.
std::string printable(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= 0x20 && c < 0x7F && out.size() < 48) out += c;
  return out;
}

// "00000000-0000-1000-8000-00805F9B34FB" -> 16 bytes; false when it is not a UUID.
bool parseUuid(const std::string& text, std::array<std::uint8_t, 16>& out) {
  // Dashes are skipped wherever they stand; what counts is exactly 32 hex digits. `half` holds the
  // first digit of a pair, or -1 between pairs: for "1F" it becomes 1, then 1 * 16 + 15 stores 31.
  std::size_t k = 0;
  int half = -1;
  for (char c : text) {
    if (c == '-') continue;
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    // The size test stops a 33rd digit before it could be written past the array.
    if (v < 0 || k >= out.size()) return false;
    if (half < 0) {
      half = v;
    } else {
      out[k++] = static_cast<std::uint8_t>(half * 16 + v);
      half = -1;
    }
  }
  // Too few digits leave k short, and an odd number leaves `half` set; both are refused.
  return k == out.size() && half < 0;
}

// Has the shape sdp_list_foreach wants. It frees the nodes of an inner list but not what they
// point at.
void freeList(void* list, void*) { sdp_list_free(static_cast<sdp_list_t*>(list), nullptr); }

// The service record that tells other devices which channel the game listens on. Returns
// the open session holding it, or null when the local record server cannot be reached
// (BlueZ keeps it only in its compatibility mode); play still works on the preferred channel.
sdp_session_t* registerRecord(const std::string& name, const std::array<std::uint8_t, 16>& uuid,
                              std::uint8_t channel, sdp_record_t** recordOut) {
  bdaddr_t any = anyAddress(), local = localAddress();
  sdp_session_t* session = sdp_connect(&any, &local, SDP_RETRY_IF_BUSY);
  if (!session) return nullptr;
  uuid_t serviceUuid, rootUuid, l2capUuid, rfcommUuid;
  sdp_record_t* record = sdp_record_alloc();
  // The bytes go in as parsed, most significant first, which is the order sdp_uuid128_create
  // expects.
  sdp_uuid128_create(&serviceUuid, uuid.data());
  sdp_set_service_id(record, serviceUuid);
  sdp_list_t* classes = sdp_list_append(nullptr, &serviceUuid);
  sdp_set_service_classes(record, classes);
  sdp_uuid16_create(&rootUuid, PUBLIC_BROWSE_GROUP);
  sdp_list_t* roots = sdp_list_append(nullptr, &rootUuid);
  sdp_set_browse_groups(record, roots);
  sdp_uuid16_create(&l2capUuid, L2CAP_UUID);
  // The protocol description is a list of lists: one inner list per layer, L2CAP first and then
  // RFCOMM with its channel as parameter, all wrapped once more in `access`. A joining device
  // finds the channel by walking this same shape.
  sdp_list_t* l2cap = sdp_list_append(nullptr, &l2capUuid);
  sdp_list_t* protocols = sdp_list_append(nullptr, l2cap);
  sdp_uuid16_create(&rfcommUuid, RFCOMM_UUID);
  sdp_data_t* channelData = sdp_data_alloc(SDP_UINT8, &channel);
  sdp_list_t* rfcomm = sdp_list_append(nullptr, &rfcommUuid);
  sdp_list_append(rfcomm, channelData);
  sdp_list_append(protocols, rfcomm);
  sdp_list_t* access = sdp_list_append(nullptr, protocols);
  sdp_set_access_protos(record, access);
  sdp_set_info_attr(record, name.c_str(), name.c_str(), name.c_str());
  const bool ok = sdp_record_register(session, record, 0) == 0;
  // The record keeps data built from these lists, so they can go whether or not registering
  // worked. Their elements are mostly local variables, hence the null free function; channelData
  // was allocated and is freed by itself.
  sdp_data_free(channelData);
  sdp_list_free(l2cap, nullptr);
  sdp_list_free(rfcomm, nullptr);
  sdp_list_free(roots, nullptr);
  sdp_list_free(access, nullptr);
  sdp_list_free(classes, nullptr);
  sdp_list_free(protocols, nullptr);
  if (!ok) {
    sdp_record_free(record);
    sdp_close(session);
    return nullptr;
  }
  *recordOut = record;
  // The session has to stay open: without the persistent flag, the record server drops a record
  // when the session that registered it closes.
  return session;
}

// The channel the service `uuid` listens on at `target`, from its service record.
std::optional<int> lookUpChannel(const bdaddr_t& target, const std::array<std::uint8_t, 16>& uuid) {
  bdaddr_t any = anyAddress(), to = target;
  sdp_session_t* session = sdp_connect(&any, &to, SDP_RETRY_IF_BUSY);
  if (!session) return std::nullopt;
  uuid_t serviceUuid;
  sdp_uuid128_create(&serviceUuid, uuid.data());
  sdp_list_t* search = sdp_list_append(nullptr, &serviceUuid);
  // One 32-bit range with first attribute 0 in the high half and last 0xffff in the low half, so
  // whole records come back.
  std::uint32_t range = 0x0000ffff;
  sdp_list_t* attributes = sdp_list_append(nullptr, &range);
  sdp_list_t* response = nullptr;
  std::optional<int> channel;
  if (sdp_service_search_attr_req(session, search, SDP_ATTR_REQ_RANGE, attributes, &response) == 0) {
    // The first record with a usable channel wins, but the loop runs on to the end because each
    // record in the response has to be freed.
    for (sdp_list_t* r = response; r; r = r->next) {
      auto* record = static_cast<sdp_record_t*>(r->data);
      sdp_list_t* protos = nullptr;
      if (!channel && sdp_get_access_protos(record, &protos) == 0) {
        const int port = sdp_get_proto_port(protos, RFCOMM_UUID);
        // RFCOMM channels run from 1 to 30; the library gives 0 when the record names no RFCOMM
        // port.
        if (port > 0 && port <= 30) channel = port;
        // The inner lists go first, then the outer one that holds them.
        sdp_list_foreach(protos, freeList, nullptr);
        sdp_list_free(protos, nullptr);
      }
      sdp_record_free(record);
    }
    sdp_list_free(response, nullptr);
  }
  sdp_list_free(search, nullptr);
  sdp_list_free(attributes, nullptr);
  sdp_close(session);
  return channel;
}

void secure(int fd) {
  // Like the phone's secure RFCOMM sockets: the link is authenticated and encrypted.
  bt_security security{};
  // Has to be set before listen() or connect(), since the level applies to links made through the
  // socket afterwards.
  security.level = BT_SECURITY_MEDIUM;
  ::setsockopt(fd, SOL_BLUETOOTH, BT_SECURITY, &security, sizeof(security));
}

class BluezBackend final : public DeviceBackend {
 public:
  // The thread may enter run() before this constructor returns, which works because worker_ is
  // declared last and the members it uses are already built.
  BluezBackend() : worker_([this] { run(); }) {}
  ~BluezBackend() override {
    {
      // stop_ changes under the mutex so that the worker cannot test it, miss the notify and then
      // sleep out its full second. The join may still wait for bus calls in progress.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  std::string kind() const override { return "bluez"; }

  AdapterState adapter() override {
    std::lock_guard lock(mutex_);
    return state_;
  }

  // Power is a one-time request that the worker takes and resets, whereas discovery is a standing
  // wish compared with the actual state on each pass.
  void powerOn() override {
    request([this] { wantPower_ = true; });
  }
  void startDiscovery() override {
    request([this] { wantDiscovery_ = true; });
  }
  void cancelDiscovery() override {
    request([this] { wantDiscovery_ = false; });
  }

  std::vector<Device> devices() override {
    std::lock_guard lock(mutex_);
    return devices_;
  }

  std::shared_ptr<RfcommListener> listen(const std::string& serviceName, const std::string& uuidText,
                                         std::string* error) override {
    std::array<std::uint8_t, 16> uuid{};
    if (!parseUuid(uuidText, uuid)) {
      if (error) *error = "the service UUID " + uuidText + " is not a UUID";
      return nullptr;
    }
    const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    if (fd < 0) {
      if (error) *error = std::string("no RFCOMM socket: ") + std::strerror(errno);
      return nullptr;
    }
    secure(fd);
    // The preferred channel when free, else the first free one the system picks.
    bool bound = false;
    // A failed bind leaves the socket unbound, so the same descriptor can be tried again with
    // channel 0.
    for (int channel : {kPreferredRfcommChannel, 0}) {
      sockaddr_rc address{};
      address.rc_family = AF_BLUETOOTH;
      address.rc_bdaddr = anyAddress();
      address.rc_channel = static_cast<std::uint8_t>(channel);
      if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        bound = true;
        break;
      }
    }
    if (!bound || ::listen(fd, 1) != 0) {
      if (error) *error = std::string("cannot listen for RFCOMM: ") + std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    // Read back after listen(), because with channel 0 Linux picks the real channel there. The
    // record must carry that number, not the 0 passed to bind().
    sockaddr_rc bound_at{};
    socklen_t length = sizeof(bound_at);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound_at), &length);
    sdp_record_t* record = nullptr;
    sdp_session_t* session = registerRecord(serviceName, uuid, bound_at.rc_channel, &record);
    if (!session)
      log::warning("the game's service record could not be registered; joining devices will try channel " +
                   std::to_string(bound_at.rc_channel));
    // The cleanup holds the session and record by value, keeping the record published until the
    // callback runs. A null session means nothing was registered, and the listener works without
    // it.
    return std::make_shared<RfcommListener>(fd, [session, record] {
      if (!session) return;
      sdp_record_unregister(session, record);
      sdp_close(session);
    });
  }

  // The device is not needed yet: an RFCOMM socket is the same for every target, and connect()
  // supplies the address. Having the stream first gives another thread something to close while
  // connect() blocks.
  std::shared_ptr<RfcommStream> socketFor(const Device&, std::string* error) override {
    const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    if (fd < 0) {
      if (error) *error = std::string("no RFCOMM socket: ") + std::strerror(errno);
      return nullptr;
    }
    secure(fd);
    return std::make_shared<RfcommStream>(fd);
  }

  bool connect(RfcommStream& stream, const Device& device, const std::string& uuidText,
               std::string* error) override {
    bdaddr_t target{};
    std::array<std::uint8_t, 16> uuid{};
    // The address is text from a list entry, so its form is checked before it is turned into
    // bytes.
    if (bachk(device.address.c_str()) != 0 || str2ba(device.address.c_str(), &target) != 0) {
      if (error) *error = "not a Bluetooth address";
      return false;
    }
    if (!parseUuid(uuidText, uuid)) {
      if (error) *error = "the service UUID " + uuidText + " is not a UUID";
      return false;
    }
    // No record, no answer or no valid channel all fall back to the preferred channel, which is
    // also the one a host tries first.
    const int channel = lookUpChannel(target, uuid).value_or(kPreferredRfcommChannel);
    // The lookup knows nothing of `stream`, so closing it cannot cut the lookup short. A close
    // made meanwhile is noticed here, before a connection is attempted.
    if (stream.isClosed()) {
      if (error) *error = "closed while connecting";
      return false;
    }
    sockaddr_rc address{};
    address.rc_family = AF_BLUETOOTH;
    address.rc_bdaddr = target;
    address.rc_channel = static_cast<std::uint8_t>(channel);
    return stream.connect(reinterpret_cast<const sockaddr*>(&address), sizeof(address), kConnectTimeout,
                          error);
  }

 private:
  // The change and asked_ are set under one lock, so the worker sees both or neither. The notify
  // comes after unlocking, so the woken worker need not wait for this thread.
  template <class F>
  void request(F change) {
    {
      std::lock_guard lock(mutex_);
      change();
      asked_ = true;
    }
    wake_.notify_all();
  }

  // Starts from a fresh AdapterState so that no old name or power flag survives beside the reason,
  // and empties the list since none of its devices can be reached.
  void absent(const std::string& reason) {
    std::lock_guard lock(mutex_);
    state_ = AdapterState{};
    state_.presence = AdapterState::Presence::Absent;
    state_.reason = reason;
    devices_.clear();
  }

  // One look at the bus. Runs on the worker only.
  void refresh(bool power, std::optional<bool> discovery) {
    try {
      // Opened on first need and kept between passes. After a failure bus_ stays null, so the next
      // pass tries again.
      if (!bus_) bus_ = sdbus::createSystemBusConnection();
    } catch (const sdbus::Error&) {
      absent("No Bluetooth service can be reached on this computer.");
      return;
    }
    // One call returns every adapter and device with its properties, so both loops below work from
    // the same snapshot.
    ManagedObjects objects;
    try {
      auto root = sdbus::createProxy(*bus_, kService, "/");
      root->callMethod("GetManagedObjects")
          .onInterface("org.freedesktop.DBus.ObjectManager")
          .withTimeout(kBusTimeout)
          .storeResultsTo(objects);
    } catch (const sdbus::Error& e) {
      absent("The Bluetooth service is not running on this computer.");
      // ServiceUnknown means the bus itself answered, so the connection is kept for when the
      // service starts. After another error it is dropped and the next pass opens a new one.
      if (e.getName() != "org.freedesktop.DBus.Error.ServiceUnknown") bus_.reset();
      return;
    }
    std::optional<sdbus::ObjectPath> adapterPath;
    AdapterState next;
    for (const auto& [path, interfaces] : objects) {
      const auto it = interfaces.find(kAdapterInterface);
      if (it == interfaces.end()) continue;
      // The map is sorted by object path, so with several adapters the lowest path is chosen on
      // each pass.
      adapterPath = path;
      next.presence = AdapterState::Presence::Present;
      next.powered = property<bool>(it->second, "Powered").value_or(false);
      next.name = printable(property<std::string>(it->second, "Alias")
                                .value_or(property<std::string>(it->second, "Name").value_or("")));
      break;
    }
    if (!adapterPath) {
      absent("No Bluetooth adapter is connected to this computer.");
      return;
    }
    try {
      auto adapter = sdbus::createProxy(*bus_, kService, *adapterPath);
      // Sent without waiting for a reply. `next.powered` still holds the value read above, so a
      // successful switch shows up in a later pass.
      if (power && !next.powered)
        adapter->callMethod("Set")
            .onInterface("org.freedesktop.DBus.Properties")
            .withArguments(std::string(kAdapterInterface), std::string("Powered"), sdbus::Variant(true))
            .withTimeout(kBusTimeout)
            .dontExpectReply();
      // Discovery needs a powered adapter. If the game asks for both at once while the adapter is
      // off, this pass sends only the power request, and a later one that reads Powered as true
      // starts discovery, since the wish is still standing.
      if (discovery && next.powered && *discovery != discovering_) {
        adapter->callMethod(*discovery ? "StartDiscovery" : "StopDiscovery")
            .onInterface(kAdapterInterface)
            .withTimeout(kBusTimeout);
        // Reached only when the call did not throw, so a refused start or stop is tried again on
        // the next pass.
        discovering_ = *discovery;
      }
    } catch (const sdbus::Error& e) {
      log::warning("Bluetooth adapter: " + e.getMessage());
    }
    std::vector<Device> found;
    for (const auto& [path, interfaces] : objects) {
      const auto it = interfaces.find(kDeviceInterface);
      if (it == interfaces.end()) continue;
      const Properties& p = it->second;
      // Devices known to another adapter are left out; a missing Adapter property gives an empty
      // path, which does not match either.
      if (property<sdbus::ObjectPath>(p, "Adapter").value_or(sdbus::ObjectPath()) != *adapterPath) continue;
      const bool paired = property<bool>(p, "Paired").value_or(false);
      // BlueZ reports RSSI for devices seen during discovery, so its mere presence counts as
      // nearby, whatever its value.
      const bool nearby = p.count("RSSI") > 0 || property<bool>(p, "Connected").value_or(false);
      const std::string address = property<std::string>(p, "Address").value_or("");
      if ((!paired && !nearby) || bachk(address.c_str()) != 0) continue;
      std::string name = printable(property<std::string>(p, "Alias").value_or(""));
      // The address follows the name so that two devices with equal names can be told apart, and
      // stands alone when no printable name is left.
      found.push_back({name.empty() ? address : name + " (" + address + ")", address});
    }
    // Locked only now, after the bus calls, so adapter() and devices() do not wait for the bus.
    std::lock_guard lock(mutex_);
    state_ = next;
    // Devices keep their places: the list a player taps must not shuffle under the finger.
    std::vector<Device> ordered;
    // Known devices come first in their old order with fresh labels, then new ones. With B, C
    // shown and A, C, B found, the result is B, C, A; a device no longer found drops out.
    for (const Device& d : devices_)
      if (std::any_of(found.begin(), found.end(), [&](const Device& f) { return f.address == d.address; }))
        ordered.push_back(*std::find_if(found.begin(), found.end(),
                                        [&](const Device& f) { return f.address == d.address; }));
    for (const Device& f : found)
      if (std::none_of(ordered.begin(), ordered.end(),
                       [&](const Device& d) { return d.address == f.address; }))
        ordered.push_back(f);
    devices_ = std::move(ordered);
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      const bool power = std::exchange(wantPower_, false);
      const std::optional<bool> discovery = wantDiscovery_;
      // Cleared before unlocking. A request made during refresh() sets it again, and the wait
      // below then returns at once instead of after a second.
      asked_ = false;
      lock.unlock();
      refresh(power, discovery);
      lock.lock();
      wake_.wait_for(lock, 1s, [this] { return stop_ || asked_; });
    }
    // refresh() takes the mutex itself, so it must not be held here. The last pass asks for
    // discovery to stop, so the adapter does not go on scanning on the game's behalf.
    lock.unlock();
    if (discovering_ && bus_) refresh(false, false);
  }

  // Guards the flags, state_ and devices_ below.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool asked_ = false;
  bool wantPower_ = false;
  // Empty until the game first asks, so the worker leaves discovery alone until then.
  std::optional<bool> wantDiscovery_;
  AdapterState state_;
  std::vector<Device> devices_;
  // Worker only.
  std::unique_ptr<sdbus::IConnection> bus_;
  // What this backend last got the adapter to do, not what the adapter reports.
  bool discovering_ = false;
  // Declared last so that it starts after the members it uses have been built.
  std::thread worker_;
};

}  // namespace

std::unique_ptr<DeviceBackend> makeBluezBackend() { return std::make_unique<BluezBackend>(); }

}  // namespace engine::bluetooth
