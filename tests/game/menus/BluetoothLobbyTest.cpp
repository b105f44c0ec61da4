// SPDX-License-Identifier: GPL-3.0-or-later
// The Bluetooth lobby in the real menu scene: the device list and its entries, a tap and
// what becomes of it, and what both pop-ups say with the adapter off, still being looked
// for, or missing; and the host starting the level of its save slot once a device joins.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/menus/BluetoothClientPopUp.h"
#include "game/menus/BluetoothLobbyTexts.h"
#include "game/menus/BluetoothScanning.h"
#include "game/menus/BluetoothServerPopUp.h"
#include "game/menus/BluetoothServerWaiting.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/PrefabDevice.h"
#include "game/multiplayer/BluetoothTransport.h"
#include "game/multiplayer/BluetoothUtilities.h"
#include "game/multiplayer/MultiplayerBluetoothClient.h"
#include "game/multiplayer/MultiplayerBluetoothServer.h"
#include "game/multiplayer/WireTestSupport.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "support/BluetoothTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Presence = engine::bluetooth::AdapterState::Presence;
namespace lobby = bluetooth_lobby;

// Runs the lobby in the menu scene over a fake adapter that each test sets up before it opens a
// pop-up. Scanning, waiting and the running flag live outside the scene, so TearDown has to end
// them by hand, and in order.
class BluetoothLobbyTest : public test::MenuTest {
 protected:
  void SetUp() override {
    test::MenuTest::SetUp();
    registerMenuScene();
    // The level a fresh slot continues from; the host offers a game only for a level it can build.
    engine::SceneManager::registerBuilder("Stage 1-1", [](engine::Scene&) {});
    // Present and switched on is the starting point; tests about other adapter states change it
    // first.
    fake->set(Presence::Present, true);
    // The backend is in place before the scene loads, so nothing in the menu can reach a different
    // one.
    BluetoothUtilities::useBackend(fake);
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(kMenuSceneName));
    frame();
    auto* o = engine::SceneManager::activeScene().findWithTag("MainMenu");
    menu = o ? o->getComponent<MainMenu>() : nullptr;
    ASSERT_NE(menu, nullptr);
    // Chooses Bluetooth for the menu's find and host actions, which openJoin and openHost rely on.
    menu->isBluetoothConnecting = true;
  }
  void TearDown() override {
    // Both workers are joined before the scene and the backend go away, so neither can still be
    // using them.
    BluetoothScanning::client().stopAndJoin();
    BluetoothServerWaiting::server().stopAndJoin();
    // This flag outlives the scene. Left true, it would make the next test's taps count as made
    // during an attempt and be ignored.
    MultiplayerBluetoothClient::running() = false;
    test::MenuTest::TearDown();
    BluetoothUtilities::useBackend(nullptr);
  }

  BluetoothClientPopUp& openJoin() {
    menu->SetFindGame();
    frames(2);
    return *menu->BlueTooth_Client->getComponent<BluetoothClientPopUp>();
  }
  BluetoothServerPopUp& openHost() {
    menu->SetHostGame();
    frames(2);
    return *menu->BlueTooth_Server->getComponent<BluetoothServerPopUp>();
  }
  // A missing label gives a text that matches no expectation, so the test fails with a message
  // instead of following an empty reference.
  static std::string text(const engine::ComponentRef<engine::Label>& label) {
    return label.get() ? label->text : std::string("(no label)");
  }
  // Asks for the whole hierarchy: an object that is switched on under a hidden parent does not
  // count as shown.
  static bool shown(const engine::ObjectRef& o) { return o.get() && o->activeInHierarchy(); }
  // Lists the entries in child order, which the tests also take as the order of ids. Children
  // without the component are passed over.
  std::vector<PrefabDevice*> entries(BluetoothClientPopUp& join) const {
    std::vector<PrefabDevice*> out;
    for (auto& child : join.scanningPanel->contentScrollView->children())
      if (auto* d = child->getComponent<PrefabDevice>()) out.push_back(d);
    return out;
  }

  // Made anew with the fixture for each test, so its call counts start from zero.
  std::shared_ptr<test_support::FakeBluetoothBackend> fake =
      std::make_shared<test_support::FakeBluetoothBackend>();
  MainMenu* menu = nullptr;
};

TEST(BluetoothDeviceList, SplitsAtTheSeparatorAndSkipsEmptyParts) {
  const std::string sep(BluetoothUtilities::kDeviceSeparator);
  struct Case {
    std::string list;
    std::vector<std::string> entries;
  };
  // The second list has separators in front, doubled and at the end. It splits into five parts,
  // three of them empty, and leaves A and B.
  for (const Case& c : std::vector<Case>{{"A" + sep + "B", {"A", "B"}},
                                         {sep + "A" + sep + sep + "B" + sep, {"A", "B"}},
                                         {"Only one", {"Only one"}},
                                         {sep, {}}}) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(BluetoothScanning::splitDevices(c.list), c.entries);
  }
}

TEST(BluetoothDeviceList, ANameIsCutToFitItsEntryWithoutSplittingACharacter) {
  const std::size_t fit = BluetoothUtilities::kMaxLabelCharacters;
  // With a single device no separator is involved, so the joined list is just the label as it was
  // cut.
  const auto listed = [](const std::string& label) {
    return BluetoothUtilities::joinDevices({{label, "address"}});
  };
  // A label of exactly the limit is left whole and gets no ellipsis.
  EXPECT_EQ(listed(std::string(fit, 'a')), std::string(fit, 'a'));
  EXPECT_EQ(listed(std::string(200, 'a')), std::string(fit, 'a') + "\u2026");
  std::string umlauts;
  // This letter takes two bytes in UTF-8. A cut that counted bytes would keep about half as many
  // letters, or end in the middle of one.
  for (std::size_t i = 0; i < fit + 5; ++i) umlauts += "\u00fc";
  std::string kept;
  for (std::size_t i = 0; i < fit; ++i) kept += "\u00fc";
  EXPECT_EQ(listed(umlauts), kept + "\u2026");
}

TEST_F(BluetoothLobbyTest, TheListShowsEachDeviceAndKeepsItsEntriesWhileTheListStaysTheSame) {
  fake->setDevices({"Anna's phone", "Ben's laptop"});
  BluetoothClientPopUp& join = openJoin();
  ASSERT_TRUE(shown(join.scanning));
  EXPECT_FALSE(shown(join.info));
  auto first = entries(join);
  ASSERT_EQ(first.size(), 2u);
  frames(2);
  EXPECT_EQ(first[0]->id, 0);
  EXPECT_EQ(first[0]->deviceName, "Anna's phone");
  EXPECT_EQ(first[1]->id, 1);
  EXPECT_EQ(first[1]->deviceName, "Ben's laptop");
  EXPECT_EQ(menu->BlueTooth_Client->getComponent<PanelNavigator>()->selected(), first[0])
      << "the keys start on the first device";

  frames(150);  // two looks at an unchanged list
  // Compares pointers, so it holds only if the same entry objects are still there. A rebuilt list
  // with equal names would fail.
  EXPECT_EQ(entries(join), first);

  fake->setDevices({"Ben's laptop"});
  // Long enough for the next look at the list to fall within it.
  frames(130);
  const auto now = entries(join);
  ASSERT_EQ(now.size(), 1u);
  frames(1);
  // Ids follow the place in the current list: Ben's laptop was 1 and becomes 0 once the entry
  // before it has gone.
  EXPECT_EQ(now[0]->id, 0);
  EXPECT_EQ(now[0]->deviceName, "Ben's laptop");

  // The label's cycle runs on its text with one dot already there.
  EXPECT_EQ(text(join.scanningPanel->scanText).substr(0, 21), "Looking for devices..");
}

TEST_F(BluetoothLobbyTest, ATapMarksItsOwnEntryAndASecondTapDuringAnAttemptDoesNothing) {
  fake->setDevices({"Anna", "Ben"});
  BluetoothClientPopUp& join = openJoin();
  frames(2);
  auto list = entries(join);
  ASSERT_EQ(list.size(), 2u);

  // An attempt under way: taps are ignored.
  MultiplayerBluetoothClient::running() = true;
  // With the running flag up the click is dropped, not kept for later: the label is unchanged
  // three frames on.
  list[1]->click();
  frames(3);
  EXPECT_EQ(text(list[1]->text), "Ben");
  MultiplayerBluetoothClient::running() = false;

  // The fake refuses every connection: the entry reads Connecting, then Refused, in dark red.
  list[1]->click();
  // The refusal comes after no fixed number of frames, so the label is polled in real time.
  ASSERT_TRUE(runUntilRealtime([&] { return text(list[1]->text) == "Refused Ben"; }));
  EXPECT_EQ(list[1]->text->color, PrefabDevice::kRefused);
  EXPECT_FALSE(list[1]->isConnecting);
  EXPECT_EQ(text(list[0]->text), "Anna") << "only the tapped device's entry changes";
  EXPECT_FALSE(MultiplayerBluetoothClient::running()) << "a new tap is possible at once";
}

TEST_F(BluetoothLobbyTest, SwitchedOffTheJoiningSideAsksToSwitchOnAndScansAnyway) {
  fake->set(Presence::Present, false);
  // The request to switch on will fail, so the adapter stays off and the entry found below cannot
  // be due to it coming on.
  fake->powerOnWorks = false;
  fake->setDevices({"Anna"});
  BluetoothClientPopUp& join = openJoin();
  EXPECT_EQ(fake->powerOnCalls.load(), 1);
  EXPECT_TRUE(shown(join.scanning));
  EXPECT_EQ(entries(join).size(), 1u);
}

TEST_F(BluetoothLobbyTest, WithoutAnAdapterBothPopUpsSaySoAndTheMenuStaysUsable) {
  // The last argument is the backend's own reason, which has to turn up inside the hint under the
  // fixed message.
  fake->set(Presence::Absent, false, "", "No Bluetooth adapter is connected to this computer.");
  BluetoothClientPopUp& join = openJoin();
  EXPECT_TRUE(shown(join.info));
  EXPECT_FALSE(shown(join.scanning));
  EXPECT_EQ(text(join.infoText), lobby::kNoAdapter);
  EXPECT_NE(text(join.infoHint).find("No Bluetooth adapter is connected"), std::string::npos);
  press(engine::Key::Escape);
  frames(2);
  EXPECT_FALSE(shown(menu->BlueTooth_Client));
  EXPECT_TRUE(shown(menu->screenControls));

  // Opened in the same menu right after the other pop-up was closed, which also shows that Escape
  // left the menu working.
  BluetoothServerPopUp& host = openHost();
  frames(10);
  EXPECT_EQ(text(host.infoText), lobby::kNoAdapter);
  EXPECT_FALSE(shown(host.scanning));
  EXPECT_EQ(fake->listenCalls.load(), 0) << "no service is offered";
  press(engine::Key::Escape);
  frames(2);
  EXPECT_FALSE(shown(menu->BlueTooth_Server));
  EXPECT_FALSE(menu->isPanelOpen());
}

TEST_F(BluetoothLobbyTest, TheHostWaitsForTheAdapterToBeFoundAndSwitchedOnThenShowsItsName) {
  fake->set(Presence::Checking, false);
  BluetoothServerPopUp& host = openHost();
  EXPECT_EQ(text(host.infoText), lobby::kChecking);

  // Set before the adapter appears, so that it is found but stays off and the host remains in the
  // switching-on state.
  fake->powerOnWorks = false;
  fake->set(Presence::Present, false, "Kitchen PC");
  frames(5);
  EXPECT_EQ(text(host.infoText), lobby::kSwitchingOn);
  // Five frames have passed with the adapter off, yet the request was made once and not on each
  // frame.
  EXPECT_EQ(fake->powerOnCalls.load(), 1);
  // Six seconds at 60 frames a second, past the point where the message changes from waiting to
  // advice.
  frames(6 * 60);
  EXPECT_EQ(text(host.infoText), lobby::kStillOff) << "after a while the player learns how to help";
  EXPECT_FALSE(shown(host.scanning));

  // The adapter comes on without the host's doing. The host has to notice this by itself, with the
  // pop-up still open.
  fake->set(Presence::Present, true, "Kitchen PC");
  frames(5);
  EXPECT_FALSE(shown(host.info));
  ASSERT_TRUE(shown(host.scanning));
  EXPECT_EQ(text(host.waitingPanel->deviceName), "Kitchen PC");
  EXPECT_EQ(text(host.waitingPanel->problem), "");
  EXPECT_TRUE(runUntilRealtime([&] { return fake->listenCalls.load() == 1; }));
  // Runs the label's cycle on until a second dot has been added.
  frames(65);
  EXPECT_EQ(text(host.waitingPanel->wait), "Waiting for the other player..");

  host.Close();
  EXPECT_EQ(text(host.waitingPanel->wait), "Waiting for the other player") << "the label's text comes back";
}

// A real device joins the host over the local backend: the host sends the chosen slot's two
// records and level, then loads that level.
TEST_F(BluetoothLobbyTest, OnceADeviceJoinsTheHostSendsItsSlotAndLoadsItsLevel) {
  // Both devices are made from this one folder, which is how the guest can find the host. It takes
  // the place of the fixture's fake.
  test_support::BluetoothFolder folder;
  BluetoothUtilities::useBackend(folder.device("Host"));
  bool loaded = false;
  engine::SceneManager::registerBuilder("Stage 2-5", [&](engine::Scene&) { loaded = true; });
  PlayerData slot = Save::getSave("multi2/player1");
  slot.playedLevel = "Stage 2-5";
  slot.life = 4;
  // The slot is saved and chosen before the host opens, so the level and records it sends come
  // from here.
  Save::setSave("multi2/player1", slot);
  Session::get().hostSaveKey = "multi2/player1";

  openHost();
  auto guest = folder.device("Guest");
  // The guest can connect only once the host has begun to offer its game, so wait until it shows
  // up.
  ASSERT_TRUE(runUntilRealtime([&] { return !guest->devices().empty(); }));
  std::string error;
  const auto device = guest->devices().at(0);
  auto peer = guest->socketFor(device, &error);
  ASSERT_TRUE(guest->connect(*peer, device, BluetoothTransport::kUuid, &error)) << error;
  // The guest speaks first here; the test waits for the level to load only after its hello is
  // sent.
  ASSERT_TRUE(peer->write(test::bytesOf(test::kHello), 1s, &error)) << error;
  ASSERT_TRUE(runUntilRealtime([&] { return loaded; }));
  // The slot is the part of the save key before the slash: multi2/player1 gives multi2.
  EXPECT_EQ(Session::get().saveSlot, "multi2");

  std::string wire;
  // Reads byte by byte up to the level marker. A timeout or a closed connection ends the loop, so
  // a missing marker fails the checks below instead of hanging.
  while (wire.find("#Stage 2-5#") == std::string::npos) {
    const auto r = peer->read(2s);
    if (r.kind != engine::bluetooth::ReadResult::Kind::Byte) break;
    wire += static_cast<char>(r.byte);
  }
  // Searching backwards from position 0 can match only at the very start, so this checks what the
  // stream begins with.
  EXPECT_EQ(wire.rfind(std::string(test::kHello) + "+1:", 0), 0u) << "the hello, then the records: " << wire;
  EXPECT_NE(wire.find("++2:"), std::string::npos) << wire;
  EXPECT_NE(wire.find("#Stage 2-5#"), std::string::npos) << wire;

  // The trace names the transport and its backend.
  const auto states = events("connection_state");
  // Other connection states may be in the trace as well, so one matching event is enough.
  EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const nlohmann::ordered_json& e) {
    return e["role"] == "host" && e["state"] == "ACCEPT" && e["transport"] == "bluetooth" &&
           e["backend"] == "local";
  })) << nlohmann::ordered_json(states).dump();
  const auto started = events("lobby_start");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["key"], "multi2/player1");
  // The folder is local to this test and is gone before TearDown runs, so the connection is ended
  // while it still exists.
  MultiplayerBluetoothServer::Disconnect();
}

}  // namespace
}  // namespace game
