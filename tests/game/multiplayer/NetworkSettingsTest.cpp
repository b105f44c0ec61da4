// SPDX-License-Identifier: GPL-3.0-or-later
// Where two-device play listens and connects: the flags win over the environment, and a
// bad value is named in one line and changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/multiplayer/NetworkSettings.h"
#include "support/FreshNetwork.h"

namespace game {
namespace {

// Checks how NetworkSettings::configure chooses the port and the listen address, and how it
// reports a value it refuses. The fixture's configure() passes a lookup over the env map in place
// of the process environment, so a case sets variables without touching the real ones. The
// returned text is empty on success and otherwise names the variable or flag at fault. The
// settings belong to the process, so TearDown restores them.
class NetworkSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { test_support::FreshNetwork::start(); }
  std::string configure(std::optional<std::uint16_t> port, const std::string& listen) {
    return NetworkSettings::configure(port, listen, [this](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  }
  std::map<std::string, std::string> env;
};

TEST_F(NetworkSettingsTest, FlagsThenEnvironmentThenPort8000AndTheDevicesOwnAddress) {
  EXPECT_EQ(configure(std::nullopt, ""), "");
  EXPECT_EQ(NetworkSettings::port(), 8000);
  EXPECT_EQ(NetworkSettings::listenAddress(), "");

  env["DETONAUT_PORT"] = "18001";
  env["DETONAUT_LISTEN_ADDRESS"] = "127.0.0.1";
  EXPECT_EQ(configure(std::nullopt, ""), "");
  EXPECT_EQ(NetworkSettings::port(), 18001);
  EXPECT_EQ(NetworkSettings::listenAddress(), "127.0.0.1");

  // Both variables are still set here, so 18002 and ::1 show the flags winning over the
  // environment and not merely over the defaults.
  EXPECT_EQ(configure(18002, "::1"), "");
  EXPECT_EQ(NetworkSettings::port(), 18002);
  EXPECT_EQ(NetworkSettings::listenAddress(), "::1");
}

TEST_F(NetworkSettingsTest, ABadValueIsNamedAndChangesNothing) {
  struct Case {
    const char* variable;
    const char* value;
    const char* mentions;
  };
  for (const Case& c :
       {Case{"DETONAUT_PORT", "80a", "DETONAUT_PORT"}, Case{"DETONAUT_PORT", "0", "DETONAUT_PORT"},
        Case{"DETONAUT_PORT", "70000", "DETONAUT_PORT"},
        Case{"DETONAUT_LISTEN_ADDRESS", "my-pc", "DETONAUT_LISTEN_ADDRESS"},
        Case{"DETONAUT_LISTEN_ADDRESS", "10.0.0.300", "DETONAUT_LISTEN_ADDRESS"}}) {
    // Replacing the whole map leaves a single variable set, so the problem reported can only be
    // this one. For example, 70000 is past 65535, the largest 16-bit port.
    env = {{c.variable, c.value}};
    const std::string problem = configure(std::nullopt, "");
    EXPECT_NE(problem.find(c.mentions), std::string::npos) << c.value << ": " << problem;
    EXPECT_EQ(NetworkSettings::port(), 8000) << c.value;
    EXPECT_EQ(NetworkSettings::listenAddress(), "") << c.value;
  }
  // With no variable left, only the flag can be refused.
  env.clear();
  EXPECT_NE(configure(std::nullopt, "localhost").find("--listen"), std::string::npos)
      << "the host listens on a numeric address only";
}

}  // namespace
}  // namespace game
