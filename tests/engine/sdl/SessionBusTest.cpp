// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus is turned off only where none is known, so a desktop keeps its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/sdl/SessionBus.h"

namespace {
using engine::sessionBusAddressToSet;

// The variable lookup and the file check are passed in as callables, so each case runs against its
// own made-up machine and the real environment is neither read nor changed.
TEST(SessionBus, OnlyAMachineWithNoBusKnownHasItTurnedOff) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    // Paths the file check reports as present. With XDG_RUNTIME_DIR at /run/user/1000, listing
    // /run/user/1000/bus here is what turns the expected "disabled:" off.
    std::set<std::string> files;
    std::string expected;
  };
  const Case cases[] = {
      {"no bus anywhere", {}, {}, "disabled:"},
      {"a desktop's address", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}, {}, ""},
      {"an address set empty on purpose", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, {}, ""},
      {"a user bus without the variable",
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
       {"/run/user/1000/bus"},
       ""},
      {"a runtime folder with no bus in it", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {}, "disabled:"},
  };
  for (const Case& c : cases) {
    const std::string got = sessionBusAddressToSet(
        [&](const char* name) {
          auto it = c.environment.find(name);
          // Null means unset, as with getenv; a variable set to nothing still gives a non-null
          // pointer, which keeps those two cases apart. The pointer stays valid because the case
          // outlives the call.
          return it == c.environment.end() ? nullptr : it->second.c_str();
        },
        [&](const std::string& path) { return c.files.count(path) > 0; });
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

}  // namespace
