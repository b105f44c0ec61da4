// Two copies of the built program play one campaign level together over 127.0.0.1, each
// headless with its own scripted input, data directory and trace, as two players would:
// the host goes MultiPlayer > Campage > TCP/IP > Host Game > slot 1 and waits; the other
// goes the same way to Find Game and types 127.0.0.1. Both then play "Stage 1-1", here a
// small map of the test's own on which every step is certain: the host's hero bombs the
// creature in its dead end, the other hero walks a little, plants and stands on its bomb,
// the host breaks the block that hides the portal and walks into it; both go on to the
// real "Stage 1-2". Then one copy is killed, and the other must show its connection-closed
// panel within 10.5 s.
//
// While connected, a copy without a window keeps to real time (the other device's clocks
// are real), so this test takes the level's own time: about fifteen seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Preferences.h"
#include "game/persistence/Save.h"

extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// ---- the two players' scripts ----------------------------------------------------------------

// The main menu to the connection screen: the same for both (a row down, three choices).
constexpr const char* kToConnectionScreen = R"(60 Down down
62 Down up
120 Enter down
122 Enter up
400 Enter down
402 Enter up
700 Enter down
702 Enter up
)";

// Host Game, then slot 1; then, in the level: a key that cuts the intro short (play starts
// at once, a second after the level appeared, when the other device has its level too),
// a bomb at the start, away to the right, back to the block, a bomb, away to the left,
// and into the portal the block hid.
constexpr const char* kHost = R"(1000 Enter down
1002 Enter up
1100 Enter down
1102 Enter up
scene Stage 1-1
60 Down down
61 Down up
64 Space down
66 Space up
68 Right down
148 Right up
266 Right down
306 Right up
311 Space down
313 Space up
316 Left down
406 Left up
566 Right down
686 Right up
)";

// Find Game, the host's address, connect; in the level the intro cut short as well, a few
// steps right and a bomb to stand on.
constexpr const char* kJoin = R"(960 Down down
962 Down up
1000 Enter down
1002 Enter up
1100 text 127.0.0.1
1150 Enter down
1152 Enter up
scene Stage 1-1
60 Down down
61 Down up
106 Right down
136 Right up
146 Space down
148 Space up
)";

// ---- running copies of the program -----------------------------------------------------------

std::uint16_t freeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
  socklen_t length = sizeof at;
  getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
  close(fd);
  return ntohs(at.sin_port);
}

class Copy {
 public:
  Copy(const fs::path& dir, const std::string& name, std::vector<std::string> args, const fs::path& assets)
      : trace_(dir / (name + ".jsonl")), err_(dir / (name + ".err")) {
    args.insert(args.begin(), DETONAUT_BINARY);
    for (const char* extra : {"--headless", "--frames", "100000", "--trace"}) args.emplace_back(extra);
    args.push_back(trace_.string());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("DETONAUT_", 0) == 0) continue;
      env.push_back(entry);
    }
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("DETONAUT_ASSETS_DIR=" + assets.string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, DETONAUT_BINARY, &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Copy() { kill(); }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  bool running() const { return pid_ > 0; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::vector<Json> events() const {
    std::vector<Json> out;
    std::ifstream in(trace_);
    for (std::string line; std::getline(in, line);) {
      Json e = Json::parse(line, nullptr, false);
      if (!e.is_discarded()) out.push_back(std::move(e));  // the last line may be half written
    }
    return out;
  }
  std::vector<Json> events(const std::string& name) const {
    std::vector<Json> out;
    for (auto& e : events())
      if (e.value("event", "") == name) out.push_back(e);
    return out;
  }
  bool has(const std::string& name, const std::function<bool(const Json&)>& also = {}) const {
    for (auto& e : events(name))
      if (!also || also(e)) return true;
    return false;
  }
  /// The trace and the error output, for a failure message.
  std::string story() const {
    std::stringstream s;
    s << "--- " << trace_.filename().string() << "\n";
    for (auto& e : events())
      if (e.value("event", "") != "bomb_exploded" && e.value("event", "") != "menu_screen")
        s << e.dump() << "\n";
    std::ifstream err(err_);
    s << "--- stderr\n" << err.rdbuf();
    return s.str();
  }

 private:
  fs::path trace_, err_;
  pid_t pid_ = -1;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

bool inScene(const Json& e, const char* scene) { return e.value("scene", "") == scene; }

class TwoDevicesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("detonaut-duet-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets" / "levels");
    const fs::path levels = fs::path(DETONAUT_SOURCE_DIR) / "assets" / "levels";
    fs::copy_file(fs::path(DETONAUT_TEST_FIXTURES) / "multiplayer" / "duet.tmj",
                  dir_ / "assets" / "levels" / "Stage 1-1.tmj");
    fs::copy_file(levels / "Stage 1-2.tmj", dir_ / "assets" / "levels" / "Stage 1-2.tmj");
    fs::create_directory_symlink(levels / "tilesets", dir_ / "assets" / "levels" / "tilesets");

    // The host's first hero reaches two cells, the length of the creature's dead end.
    auto& store = engine::store::Preferences::instance();
    ASSERT_TRUE(store.open(dir_ / "host").ok);
    PlayerData host = Save::campaignDefaults();
    host.explosionRange = 2;
    Save::setSave("multi1/player1", host);
    store.close();

    write(dir_ / "host.txt", std::string(kToConnectionScreen) + kHost);
    write(dir_ / "join.txt", std::string(kToConnectionScreen) + kJoin);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
};

TEST_F(TwoDevicesEndToEnd, TwoCopiesPlayALevelTogetherAndTheOneLeftShowsThePeerIsGone) {
  const std::string port = std::to_string(freeLoopbackPort());
  const fs::path assets = dir_ / "assets";
  Copy host(dir_, "host",
            {"--seed", "7", "--data-dir", (dir_ / "host").string(), "--input", (dir_ / "host.txt").string(),
             "--port", port, "--listen", "127.0.0.1"},
            assets);
  ASSERT_TRUE(host.running());
  ASSERT_TRUE(waitUntil(
      [&] {
        return host.has("connection_state", [](const Json& e) { return e.value("state", "") == "WAITING"; });
      },
      std::chrono::seconds(60)))
      << host.story();
  EXPECT_TRUE(host.has("lobby_opened", [](const Json& e) { return e.value("address", "") == "127.0.0.1"; }));

  Copy join(dir_, "join",
            {"--seed", "8", "--data-dir", (dir_ / "join").string(), "--input", (dir_ / "join.txt").string(),
             "--port", port, "--listen", "127.0.0.1"},
            assets);
  ASSERT_TRUE(join.running());
  const auto reached = [](const Copy& c, const char* scene) {
    return c.has("scene_loaded", [scene](const Json& e) { return e.value("name", "") == scene; });
  };
  // Through the portal, and the next level rebuilt on the other device (the host announces
  // its creatures first and ends with the map's end marker).
  const bool bothThrough = waitUntil(
      [&] {
        return reached(host, "Stage 1-2") && reached(join, "Stage 1-2") &&
               join.events("level_received").size() == 2;
      },
      std::chrono::seconds(90));
  ASSERT_TRUE(bothThrough) << host.story() << join.story();

  // One device goes away without a word; the other tells its player soon.
  join.kill();
  const auto killedAt = Clock::now();
  const bool told = waitUntil([&] { return host.has("peer_lost"); }, std::chrono::seconds(20));
  const auto after = std::chrono::duration<double>(Clock::now() - killedAt).count();
  host.kill();
  ASSERT_TRUE(told) << host.story();
  EXPECT_LT(after, 10.5);
  EXPECT_TRUE(host.has("peer_lost", [](const Json& e) { return inScene(e, "Stage 1-2"); })) << host.story();

  // Both played the same level, the other device with the host's records.
  EXPECT_TRUE(host.has("level_started", [](const Json& e) {
    return e.value("role", "") == "host" && inScene(e, "Stage 1-1");
  }));
  EXPECT_TRUE(join.has("level_started", [](const Json& e) {
    return e.value("role", "") == "client" && inScene(e, "Stage 1-1");
  }));
  EXPECT_TRUE(join.has("record_stored", [](const Json& e) { return e.value("key", "") == "temp/player1"; }));

  // The other device showed the host's blocks and creatures, on the test's map and the real one.
  const auto announced = host.events("level_announced");
  const auto received = join.events("level_received");
  ASSERT_EQ(announced.size(), 2u) << host.story();
  ASSERT_EQ(received.size(), 2u) << join.story();
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(received[k]["blocks"], announced[k]["blocks"]) << k;
  EXPECT_EQ(announced[0]["blocks"], 1);
  EXPECT_TRUE(received[0]["portal"].get<bool>()) << "the client knows which block hides the portal";
  const int enemies = announced[0]["enemies"].get<int>() + announced[1]["enemies"].get<int>();
  EXPECT_EQ(static_cast<int>(join.events("enemy_received").size()), enemies);

  // Each hero's steps and bombs appeared on the other screen.
  std::set<std::string> hostHeroCells, joinHeroCells;
  for (auto& e : join.events("peer_hero_cell"))
    if (e["player"] == 1) hostHeroCells.insert(e["x"].dump() + "," + e["y"].dump());
  for (auto& e : host.events("peer_hero_cell"))
    if (e["player"] == 2) joinHeroCells.insert(e["x"].dump() + "," + e["y"].dump());
  EXPECT_GE(hostHeroCells.size(), 5u) << join.story();
  EXPECT_GE(joinHeroCells.size(), 2u) << host.story();
  EXPECT_GE(join.events("peer_bomb").size(), 1u) << join.story();
  EXPECT_EQ(host.events("peer_bomb").size(), 1u) << host.story();

  // The creature died on the host and then on the other screen; the other hero's death
  // on its own bomb was seen by the host.
  EXPECT_TRUE(host.has("enemy_killed"));
  EXPECT_TRUE(join.has("enemy_killed"));
  EXPECT_TRUE(join.has("hero_died", [](const Json& e) { return e["player"] == 2; })) << join.story();
  EXPECT_TRUE(host.has("peer_hero_died", [](const Json& e) { return e["player"] == 2; })) << host.story();

  // The host's hero took the portal; the other device followed it to the next level.
  EXPECT_TRUE(host.has("portal_entered"));
  EXPECT_FALSE(join.has("portal_entered")) << "the client does not run the portal itself";
}

}  // namespace
}  // namespace game
