// SPDX-License-Identifier: GPL-3.0-or-later
// The local backend: copies of the game on one computer find each other's services, and a
// connection between them behaves as the transports need (ends, wakes, time-outs).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/bluetooth/BluezDeviceBackend.h"
#include "engine/bluetooth/LocalDeviceBackend.h"
#include "support/BluetoothTestSupport.h"
#include "support/Recorder.h"

namespace {

using namespace std::chrono_literals;
using engine::bluetooth::ReadResult;
using test_support::BluetoothFolder;

struct Pair {
  std::shared_ptr<engine::bluetooth::RfcommStream> host, guest;
};

/// A Unix-domain socket bound (and listening) at `path`, the file left behind when it closes.
class UnixSocket {
 public:
  explicit UnixSocket(const std::filesystem::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 4) == 0;
  }
  ~UnixSocket() { ::close(fd_); }
  UnixSocket(const UnixSocket&) = delete;
  UnixSocket& operator=(const UnixSocket&) = delete;
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// A connected pair: `guest` found the host in its list and connected.
Pair connectPair(const BluetoothFolder& folder,
                 std::shared_ptr<engine::bluetooth::RfcommListener>* keep = nullptr) {
  auto hostDevice = folder.device("Host");
  auto guestDevice = folder.device("Guest");
  std::string error;
  auto listener = hostDevice->listen("svc", "uuid", &error);
  EXPECT_TRUE(listener) << error;
  const auto devices = guestDevice->devices();
  EXPECT_EQ(devices.size(), 1u);
  Pair p;
  p.guest = guestDevice->socketFor(devices.at(0), &error);
  std::thread accepter([&] { p.host = listener->accept(); });
  EXPECT_TRUE(guestDevice->connect(*p.guest, devices.at(0), "uuid", &error)) << error;
  accepter.join();
  if (keep) *keep = listener;
  return p;
}

TEST(LocalDeviceBackend, AHostIsListedByOthersUnderItsNameAndNotByItself) {
  BluetoothFolder folder;
  auto host = folder.device("Anna's laptop");
  auto guest = folder.device("Guest");
  std::string error;
  auto listener = host->listen("svc", "uuid", &error);
  ASSERT_TRUE(listener) << error;

  EXPECT_TRUE(host->devices().empty());
  const auto seen = guest->devices();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].label, "Anna's laptop");

  // Closing takes the service off the air at once.
  listener->close();
  EXPECT_TRUE(guest->devices().empty());
}

TEST(LocalDeviceBackend, ServicesOfACopyThatDiedAreClearedWhenListed) {
  BluetoothFolder folder;
  auto guest = folder.device("Guest");
  ASSERT_TRUE(guest->devices().empty());  // makes the folder
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const auto stale = folder.services() / (std::to_string(child) + "-0.sock");
  {
    UnixSocket left(stale);
    ASSERT_TRUE(left.bound());
  }
  std::ofstream(std::filesystem::path(stale).replace_extension(".name")) << "Gone";

  EXPECT_TRUE(guest->devices().empty());
  EXPECT_FALSE(std::filesystem::exists(stale));
}

// Once a symlink named like a service, pointing outside the folder, was listed and
// connected to.
TEST(LocalDeviceBackend, OnlySocketsTheGameMadeAreListedOrConnectedTo) {
  BluetoothFolder folder;
  auto guest = folder.device("Guest");
  ASSERT_TRUE(guest->devices().empty());  // makes the folder
  const std::string me = std::to_string(::getpid());
  UnixSocket elsewhere(folder.services().parent_path() / "elsewhere.sock");
  ASSERT_TRUE(elsewhere.bound());
  std::filesystem::create_symlink(folder.services().parent_path() / "elsewhere.sock",
                                  folder.services() / (me + "-70.sock"));
  std::ofstream(folder.services() / (me + "-71.sock")) << "not a socket";
  std::filesystem::create_directory(folder.services() / (me + "-72.sock"));
  EXPECT_TRUE(guest->devices().empty());

  std::string error;
  for (const char* name : {"-70.sock", "-71.sock"}) {
    SCOPED_TRACE(name);
    const engine::bluetooth::Device fake{"Fake", (folder.services() / (me + name)).string()};
    auto stream = guest->socketFor(fake, &error);
    ASSERT_TRUE(stream);
    EXPECT_FALSE(guest->connect(*stream, fake, "uuid", &error));
    EXPECT_EQ(error, "not a device of this computer");
  }

  // A real host beside them is listed.
  auto host = folder.device("Host");
  auto listener = host->listen("svc", "uuid", &error);
  ASSERT_TRUE(listener) << error;
  EXPECT_EQ(guest->devices().size(), 1u);
}

// Once one run in eight of the lobby test saw "Connection refused": the service could be
// found before it listened. Here the host offers its service on a thread that runs only
// while the guest waits, on the processor they share, and the guest wakes the moment a
// service's name appears in the folder: it tries to connect before the host can go on.
TEST(LocalDeviceBackend, AHostCanBeJoinedTheMomentItIsFound) {
  BluetoothFolder folder;
  auto guest = folder.device("Guest");
  ASSERT_TRUE(guest->devices().empty());  // makes the folder
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.services().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(::sched_getcpu(), &one);
  cpu_set_t before;
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    auto host = folder.device("Host");
    std::shared_ptr<engine::bluetooth::RfcommListener> listener;
    std::thread offering([&] {
      const sched_param lowest{};
      ::sched_setscheduler(0, SCHED_IDLE, &lowest);
      std::string error;
      listener = host->listen("svc", "uuid", &error);
    });
    // Wait for a service's name, then join it at once.
    std::string appeared;
    alignas(inotify_event) char events[4096];
    while (appeared.empty()) {
      const ssize_t n = ::read(watch, events, sizeof events);
      ASSERT_GT(n, 0);
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        const std::string name = e->len ? e->name : "";
        if (name.size() > 5 && name.substr(name.size() - 5) == ".sock") appeared = name;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    const engine::bluetooth::Device device{"Host", (folder.services() / appeared).string()};
    std::string error;
    auto stream = guest->socketFor(device, &error);
    EXPECT_TRUE(guest->connect(*stream, device, "uuid", &error)) << error;
    offering.join();
    ASSERT_TRUE(listener);
    listener->close();
  }
  ::sched_setaffinity(0, sizeof before, &before);
  ::close(watch);
}

TEST(LocalDeviceBackend, AFolderFullOfServicesListsNoMoreThanAComputerRuns) {
  BluetoothFolder folder;
  auto guest = folder.device("Guest");
  ASSERT_TRUE(guest->devices().empty());
  std::vector<std::unique_ptr<UnixSocket>> services;
  for (int i = 0; i < 100; ++i)
    services.push_back(std::make_unique<UnixSocket>(
        folder.services() / (std::to_string(::getpid()) + "-" + std::to_string(100 + i) + ".sock")));
  EXPECT_EQ(guest->devices().size(), 32u);
}

TEST(LocalDeviceBackend, AFolderOthersCanWriteIsRefused) {
  BluetoothFolder folder;
  std::filesystem::create_directories(folder.services());
  ::chmod(folder.services().c_str(), 0777);
  auto host = folder.device("Host");
  std::string error;
  EXPECT_FALSE(host->listen("svc", "uuid", &error));
  EXPECT_NE(error.find("open to other users"), std::string::npos) << error;
}

TEST(LocalDeviceBackend, SwitchedOffOffersNothingUntilSwitchedOn) {
  BluetoothFolder folder;
  auto host = folder.device("Host", false);
  EXPECT_FALSE(host->adapter().powered);
  std::string error;
  EXPECT_FALSE(host->listen("svc", "uuid", &error));
  host->powerOn();
  EXPECT_TRUE(host->adapter().powered);
  EXPECT_TRUE(host->listen("svc", "uuid", &error)) << error;
}

TEST(LocalDeviceBackend, BytesCrossAndTheEndIsSeen) {
  BluetoothFolder folder;
  Pair p = connectPair(folder);
  ASSERT_TRUE(p.host && p.guest);
  const std::uint8_t frame[] = {'*', '1', '*'};
  std::string error;
  ASSERT_TRUE(p.guest->write(frame, 1s, &error)) << error;
  for (std::uint8_t expected : frame) {
    const ReadResult r = p.host->read(1s);
    ASSERT_EQ(r.kind, ReadResult::Kind::Byte);
    EXPECT_EQ(r.byte, expected);
  }
  p.guest->close();
  EXPECT_EQ(p.host->read(1s).kind, ReadResult::Kind::End);
  // Writing to a peer that left fails (without killing the program) and closes our side.
  EXPECT_FALSE(p.host->write(frame, 1s, &error));
  EXPECT_TRUE(p.host->isClosed());
}

TEST(LocalDeviceBackend, CloseWakesABlockedReadAndASilentPeerTimesOut) {
  BluetoothFolder folder;
  Pair p = connectPair(folder);
  ASSERT_TRUE(p.host && p.guest);
  EXPECT_EQ(p.host->read(50ms).kind, ReadResult::Kind::TimedOut);

  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    p.host->close();
  });
  EXPECT_EQ(p.host->read(0ms).kind, ReadResult::Kind::End);  // no limit: only the close ends it
  closer.join();
}

TEST(LocalDeviceBackend, CloseWakesABlockedAccept) {
  BluetoothFolder folder;
  auto host = folder.device("Host");
  std::string error;
  auto listener = host->listen("svc", "uuid", &error);
  ASSERT_TRUE(listener);
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    listener->close();
  });
  EXPECT_EQ(listener->accept(), nullptr);
  closer.join();
}

}  // namespace

namespace {

// Whatever the machine has (no bus, no service, no adapter, or a real one), the BlueZ
// backend settles on an answer without ever blocking the caller, and explains an absence.
TEST(BluezDeviceBackend, SettlesOnAnAnswerAndExplainsAnAbsence) {
  auto backend = engine::bluetooth::makeBluezBackend();
  using Presence = engine::bluetooth::AdapterState::Presence;
  ASSERT_TRUE(test_support::waitFor([&] { return backend->adapter().presence != Presence::Checking; }));
  const auto state = backend->adapter();
  if (state.presence == Presence::Absent) {
    EXPECT_FALSE(state.reason.empty());
    EXPECT_TRUE(backend->devices().empty());
  }
}

}  // namespace
