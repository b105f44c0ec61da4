// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

// Works out whether the process needs a bus address that leads nowhere, and puts it in the
// environment. The decision takes both of its lookups as parameters, so it runs without the real
// environment or disk; keepSessionBusFromStarting passes in the real ones and acts on a non-empty
// answer.
std::string sessionBusAddressToSet(const std::function<const char*(const char*)>& variable,
                                   const std::function<bool(const std::string&)>& exists) {
  // Only the pointer is tested, so a variable set to empty text still counts as set.
  if (variable("DBUS_SESSION_BUS_ADDRESS")) return {};
  const char* runtime = variable("XDG_RUNTIME_DIR");
  if (runtime && *runtime && exists(std::string(runtime) + "/bus")) return {};
  // An address of a kind the bus library does not connect to: it gives up at once.
  return "disabled:";
}

void keepSessionBusFromStarting() {
  const std::string address = sessionBusAddressToSet([](const char* name) { return std::getenv(name); },
                                                     [](const std::string& path) {
                                                       std::error_code ec;
                                                       // With an error_code, a failed lookup yields false
                                                       // instead of throwing.
                                                       return std::filesystem::exists(path, ec);
                                                     });
  if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 0);
}

}  // namespace engine
