// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests that run two copies of the program against each other share: a folder of
// their own whose "Stage 1-1" is the tests' small duet map (the creature stays shut in its
// dead end, every step is certain) beside the real tilesets; the way through the main menu
// to the connection rows and on to hosting or finding a game; and how soon the copy left behind tells its
// player that the other one is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ProgramCopy.h"

namespace game::test {

/// The main menu to the connection rows: a row down to MultiPlayer, then Campaign.
inline constexpr const char* kToConnectionRows = R"(60 Down down
62 Down up
120 Enter down
122 Enter up
400 Enter down
402 Enter up
)";

/// On the connection rows: TCP/IP (the first).
inline constexpr const char* kTcpIpRow = R"(700 Enter down
702 Enter up
)";

/// On the connection rows: Bluetooth (the second).
inline constexpr const char* kBluetoothRow = R"(650 Down down
652 Down up
700 Enter down
702 Enter up
)";

/// On the host/join screen: Host Game, then save slot 1.
inline constexpr const char* kHostInSlot1 = R"(1000 Enter down
1002 Enter up
1100 Enter down
1102 Enter up
)";

/// On the host/join screen: Find Game.
inline constexpr const char* kFindGame = R"(960 Down down
962 Down up
1000 Enter down
1002 Enter up
)";

class TwoCopiesTest : public ::testing::Test {
 protected:
  using Json = test_support::ProgramCopy::Json;
  using ProgramCopy = test_support::ProgramCopy;

  /// Makes `folder` (in the system's temporary folder, numbered by the process) afresh,
  /// with the duet map as assets/levels/Stage 1-1.tmj and the real tilesets beside it.
  void makeFolder(const std::string& folder) {
    dir_ = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(levels());
    std::filesystem::copy_file(std::filesystem::path(DETONAUT_TEST_FIXTURES) / "multiplayer" / "duet.tmj",
                               levels() / "Stage 1-1.tmj");
    std::filesystem::create_directory_symlink(realLevels() / "tilesets", levels() / "tilesets");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// The copy's script, as dir_/<name>.txt.
  void writeScript(const std::string& name, const std::string& script) const {
    std::ofstream(dir_ / (name + ".txt")) << script;
  }

  /// A copy of the program called `name`: its own seed, data folder dir_/<name> and script,
  /// the folder's assets; `args` and `env` ("NAME=value") added.
  std::unique_ptr<ProgramCopy> copy(const std::string& name, const char* seed,
                                    std::vector<std::string> args = {},
                                    std::vector<std::string> env = {}) const {
    const std::vector<std::string> own{
        "--seed", seed, "--data-dir", (dir_ / name).string(), "--input", (dir_ / (name + ".txt")).string()};
    args.insert(args.begin(), own.begin(), own.end());
    env.push_back("DETONAUT_ASSETS_DIR=" + assets().string());
    return std::make_unique<ProgramCopy>(dir_, name, std::move(args), env);
  }

  std::filesystem::path assets() const { return dir_ / "assets"; }
  std::filesystem::path levels() const { return assets() / "levels"; }
  static std::filesystem::path realLevels() {
    return std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets" / "levels";
  }

  /// Whether `host` came to wait for the other device within a minute.
  static bool waitsForPeer(const ProgramCopy& host) {
    return test_support::waitUntil(
        [&] {
          return host.has("connection_state",
                          [](const Json& e) { return e.value("state", "") == "WAITING"; });
        },
        std::chrono::seconds(60));
  }

  /// Kills `gone` without a word, as a pulled plug would, and waits up to 20 s for `left`
  /// to tell its player; then ends `left` too, so that its trace stands still for the
  /// checks. How many seconds the telling took, or none.
  static std::optional<double> secondsToTellPeerIsGone(ProgramCopy& gone, ProgramCopy& left) {
    gone.kill();
    const auto killedAt = std::chrono::steady_clock::now();
    const bool told =
        test_support::waitUntil([&] { return left.has("peer_lost"); }, std::chrono::seconds(20));
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - killedAt).count();
    left.kill();
    if (!told) return std::nullopt;
    return after;
  }

  static bool inScene(const Json& e, const char* scene) { return e.value("scene", "") == scene; }

  std::filesystem::path dir_;
};

}  // namespace game::test
