// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's message bus, which SDL asks for while the window opens (the screen saver,
// input methods). Where no session bus is known, the bus library starts a helper to
// find or make one, which costs the window's first frame a fork and an exec.
#include <functional>
#include <string>

namespace engine {

/// The value to give DBUS_SESSION_BUS_ADDRESS, or empty to leave it as it is: only when it
/// is unset and there is no bus at $XDG_RUNTIME_DIR/bus (where a desktop's bus sits
/// without the variable) is the bus turned off, so no helper is started. A real desktop
/// keeps its bus. `variable` reads the environment, `exists` the file system.
std::string sessionBusAddressToSet(const std::function<const char*(const char*)>& variable,
                                   const std::function<bool(const std::string&)>& exists);

/// Sets DBUS_SESSION_BUS_ADDRESS as sessionBusAddressToSet says. Call before any thread
/// starts (setting the environment races with reading it) and before SDL starts.
void keepSessionBusFromStarting();

}  // namespace engine
