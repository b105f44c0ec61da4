// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/multiplayer/discovery/DnsServiceDiscovery.h"

#include "game/multiplayer/discovery/FoundGames.h"

#ifdef DETONAUT_AVAHI
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>

#include <chrono>
#include <map>
#include <utility>

#include "game/multiplayer/TcpSocket.h"
#include "game/multiplayer/battle/BattleWire.h"
#endif

namespace game::discovery {

#ifdef DETONAUT_AVAHI

namespace {

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Index 0 stands for an unknown interface and lets Avahi use any of them.
AvahiIfIndex interfaceOf(const LocalSubnet& subnet) {
  return subnet.interfaceIndex == 0 ? AVAHI_IF_UNSPEC : static_cast<AvahiIfIndex>(subnet.interfaceIndex);
}

/// The client and its thread, shared by both sides.
struct AvahiThread {
  AvahiThreadedPoll* poll = nullptr;
  AvahiClient* client = nullptr;

  // Creates the poll, then the client, then starts the thread. Callbacks made inside
  // avahi_client_new therefore run on the caller's thread and are over before the poll thread
  // starts, so the two never touch the State at once. On failure whatever was created is released
  // again.
  bool open(AvahiClientCallback callback, void* user, std::string* why) {
    poll = avahi_threaded_poll_new();
    if (!poll) {
      if (why) *why = "cannot start the Avahi client";
      return false;
    }
    int error = 0;
    // The callback may run inside avahi_client_new already, with the new client.
    client = avahi_client_new(avahi_threaded_poll_get(poll), static_cast<AvahiClientFlags>(0), callback, user,
                              &error);
    if (!client) {
      if (why) *why = std::string("no Avahi daemon (") + avahi_strerror(error) + ")";
      close();
      return false;
    }
    if (avahi_threaded_poll_start(poll) < 0) {
      if (why) *why = "cannot start the Avahi client's thread";
      close();
      return false;
    }
    return true;
  }

  // The order matters: once the thread has stopped no callback can run, and the client goes before
  // the poll it is attached to. It copes with a half-opened state and with a second call. It must
  // not be called from an Avahi callback, since the thread cannot wait for its own end.
  void close() {
    if (poll) avahi_threaded_poll_stop(poll);
    if (client) avahi_client_free(client);
    if (poll) avahi_threaded_poll_free(poll);
    client = nullptr;
    poll = nullptr;
  }
};

}  // namespace

bool dnsServiceDiscoveryBuilt() { return true; }

// ---- publishing ------------------------------------------------------------------------------

struct DnsServicePublisher::State {
  AvahiThread avahi;
  AvahiEntryGroup* group = nullptr;
  AvahiIfIndex interface = AVAHI_IF_UNSPEC;
  std::string name;
  std::string mode;
  std::uint16_t port = 0;
  // Name collisions met since start(); beyond kMostRenames the publisher gives up instead of
  // renaming forever.
  int renamed = 0;

  static constexpr int kMostRenames = 8;

  static void onClient(AvahiClient* client, AvahiClientState state, void* user) {
    auto* s = static_cast<State*>(user);
    // Uses the client passed in, because avahi.client is not yet assigned when this runs inside
    // avahi_client_new.
    if (state == AVAHI_CLIENT_S_RUNNING) s->publish(client);
    // The host's own name is being registered or is in conflict, so the service is taken back; the
    // emptied group is filled again by publish() at the next running state.
    if (state == AVAHI_CLIENT_S_COLLISION || state == AVAHI_CLIENT_S_REGISTERING)
      if (s->group) avahi_entry_group_reset(s->group);
  }

  static void onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* user) {
    auto* s = static_cast<State*>(user);
    if (state != AVAHI_ENTRY_GROUP_COLLISION || ++s->renamed > kMostRenames) return;
    // Another service took the name: the next one Avahi offers ("ann #2"), as a name may
    // hold it, with room left for the number.
    const std::string base = s->name.substr(0, kMaxNameLength - 4);
    char* other = avahi_alternative_service_name(base.c_str());
    s->name = battlewire::travellingName(other ? other : "");
    avahi_free(other);
    // publish() does nothing on a group that still has entries, so it must be emptied first.
    avahi_entry_group_reset(group);
    s->publish(avahi_entry_group_get_client(group));
  }

  void publish(AvahiClient* client) {
    if (!group) group = avahi_entry_group_new(client, onGroup, this);
    // The running state can be reported more than once; a filled group means the service is
    // already registered.
    if (!group || !avahi_entry_group_is_empty(group)) return;
    const std::string modeText = "mode=" + mode;
    if (avahi_entry_group_add_service(group, interface, AVAHI_PROTO_INET, static_cast<AvahiPublishFlags>(0),
                                      name.c_str(), kServiceType, nullptr, nullptr, port, modeText.c_str(),
                                      "v=1", nullptr) == 0)
      avahi_entry_group_commit(group);
  }
};

DnsServicePublisher::DnsServicePublisher() = default;
DnsServicePublisher::~DnsServicePublisher() { stop(); }

bool DnsServicePublisher::start(const LocalSubnet& subnet, const std::string& name, HostedMode mode,
                                std::uint16_t port, std::string* why) {
  stop();
  auto s = std::make_unique<State>();
  s->interface = interfaceOf(subnet);
  s->name = battlewire::travellingName(name);
  s->mode = std::string(modeWord(mode));
  s->port = port;
  // On failure open() has already closed the client, so the State can simply be destroyed.
  if (!s->avahi.open(State::onClient, s.get(), why)) return false;
  // Callbacks may already be running with this State's address; moving the unique_ptr leaves the
  // object where it is.
  state_ = std::move(s);
  return true;
}

void DnsServicePublisher::stop() {
  if (!state_) return;
  // Freeing the client withdraws its services.
  state_->avahi.close();
  state_.reset();
}

// ---- browsing --------------------------------------------------------------------------------

struct DnsServiceBrowser::State {
  AvahiThread avahi;
  AvahiServiceBrowser* browser = nullptr;
  AvahiIfIndex interface = AVAHI_IF_UNSPEC;
  LocalSubnet subnet;
  FoundGames* into = nullptr;
  // Resolvers now open: raised when one is created, lowered in its callback, and kept below
  // kMostResolving by onBrowse.
  int resolving = 0;
  /// Where each resolved service is, to take it off the list when it goes.
  std::map<std::string, std::pair<std::string, std::uint16_t>> where;

  static void onClient(AvahiClient* client, AvahiClientState state, void* user) {
    auto* s = static_cast<State*>(user);
    // The test on `browser` keeps a repeated running state from creating a second one.
    if (state == AVAHI_CLIENT_S_RUNNING && !s->browser)
      s->browser = avahi_service_browser_new(client, s->interface, AVAHI_PROTO_INET, kServiceType, nullptr,
                                             static_cast<AvahiLookupFlags>(0), onBrowse, s);
  }

  static void onBrowse(AvahiServiceBrowser* b, AvahiIfIndex interface, AvahiProtocol protocol,
                       AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                       AvahiLookupResultFlags, void* user) {
    auto* s = static_cast<State*>(user);
    // Must be built exactly as in onResolve, or a removal would not find its entry. The newline
    // separates the parts, so that "ab" + "c" and "a" + "bc" differ.
    const std::string key = std::string(name ? name : "") + "\n" + (domain ? domain : "");
    // Both limits bound what a flood of services can cost: open resolvers and remembered places.
    if (event == AVAHI_BROWSER_NEW && s->resolving < kMostResolving &&
        s->where.size() < FoundGames::kMaxGames) {
      if (avahi_service_resolver_new(avahi_service_browser_get_client(b), interface, protocol, name, type,
                                     domain, AVAHI_PROTO_INET, static_cast<AvahiLookupFlags>(0), onResolve,
                                     s))
        ++s->resolving;
    } else if (event == AVAHI_BROWSER_REMOVE) {
      // A removal carries no address, so it is looked up in `where`; a service that never resolved
      // to a game is not there and needs nothing.
      if (const auto it = s->where.find(key); it != s->where.end()) {
        s->into->lost(it->second.first, it->second.second);
        s->where.erase(it);
      }
    }
  }

  static void onResolve(AvahiServiceResolver* r, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                        const char* name, const char*, const char* domain, const char*,
                        const AvahiAddress* address, std::uint16_t port, AvahiStringList* txt,
                        AvahiLookupResultFlags, void* user) {
    auto* s = static_cast<State*>(user);
    // Counted down whether resolving succeeded or failed, otherwise failures would use up the
    // slots for good.
    --s->resolving;
    if (event == AVAHI_RESOLVER_FOUND && address && address->proto == AVAHI_PROTO_INET && port != 0) {
      const auto mode = modeOf(txt);
      char text[AVAHI_ADDRESS_STR_MAX] = {};
      avahi_address_snprint(text, sizeof text, address);
      const auto ip = IpAddress::parse(text);
      // The record must be the game's, and the address must lie in the searched subnet.
      if (mode && ip && s->subnet.contains(*ip)) {
        // The 0.0 is a placeholder that seen() overwrites; `true` marks the entry as browsed,
        // which exempts it from forgetStale().
        FoundGame game{battlewire::travellingName(name ? name : ""), *mode, ip->text, port, 0.0, true};
        s->where[std::string(name ? name : "") + "\n" + (domain ? domain : "")] = {ip->text, port};
        s->into->seen(std::move(game), steadySeconds());
      }
    }
    // One answer is enough, so the resolver is released here, on success and failure alike.
    avahi_service_resolver_free(r);
  }

  /// The mode of a service whose record is the game's (v=1 and a known mode).
  static std::optional<HostedMode> modeOf(AvahiStringList* txt) {
    const auto value = [txt](const char* key) -> std::optional<std::string> {
      AvahiStringList* entry = avahi_string_list_find(txt, key);
      char* k = nullptr;
      char* v = nullptr;
      if (!entry || avahi_string_list_get_pair(entry, &k, &v, nullptr) < 0) return std::nullopt;
      std::optional<std::string> out;
      // An entry without '=' has a key but a null value, and reads as absent.
      if (v) out = std::string(v);
      avahi_free(k);
      avahi_free(v);
      return out;
    };
    // A missing "v" compares unequal to "1" too, so such a record is refused.
    if (value("v") != "1") return std::nullopt;
    const auto mode = value("mode");
    return mode ? modeFromWord(*mode) : std::nullopt;
  }
};

DnsServiceBrowser::DnsServiceBrowser() = default;
DnsServiceBrowser::~DnsServiceBrowser() { stop(); }

bool DnsServiceBrowser::start(const LocalSubnet& subnet, FoundGames& into, std::string* why) {
  stop();
  auto s = std::make_unique<State>();
  s->interface = interfaceOf(subnet);
  s->subnet = subnet;
  // Kept as a bare pointer and used from the Avahi thread until stop() returns.
  s->into = &into;
  if (!s->avahi.open(State::onClient, s.get(), why)) return false;
  state_ = std::move(s);
  return true;
}

void DnsServiceBrowser::stop() {
  if (!state_) return;
  state_->avahi.close();
  state_.reset();
}

#else  // a build without the Avahi client library

bool dnsServiceDiscoveryBuilt() { return false; }

// Empty, but it must be a complete type here for unique_ptr to destroy it.
struct DnsServicePublisher::State {};
DnsServicePublisher::DnsServicePublisher() = default;
DnsServicePublisher::~DnsServicePublisher() = default;
bool DnsServicePublisher::start(const LocalSubnet&, const std::string&, HostedMode, std::uint16_t,
                                std::string* why) {
  if (why) *why = "this build has no DNS-SD (it was built without libavahi-client)";
  return false;
}
void DnsServicePublisher::stop() {}

struct DnsServiceBrowser::State {};
DnsServiceBrowser::DnsServiceBrowser() = default;
DnsServiceBrowser::~DnsServiceBrowser() = default;
// Always fails, with the reason in `why` if the caller wants it.
bool DnsServiceBrowser::start(const LocalSubnet&, FoundGames&, std::string* why) {
  if (why) *why = "this build has no DNS-SD (it was built without libavahi-client)";
  return false;
}
void DnsServiceBrowser::stop() {}

#endif

}  // namespace game::discovery
