// The local backend: copies of the game on one computer find each other's services, and a
// connection between them behaves as the transports need (ends, wakes, time-outs).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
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
  std::ofstream(stale).put('x');
  std::ofstream(std::filesystem::path(stale).replace_extension(".name")) << "Gone";

  EXPECT_TRUE(guest->devices().empty());
  EXPECT_FALSE(std::filesystem::exists(stale));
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
