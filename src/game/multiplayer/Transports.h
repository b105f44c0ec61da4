// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every two-device transport at once, for the places that end whatever is running: the
// scene controller leaving a level for the menu, and the program at quit.
namespace game {

/// Stops every transport whose connection thread was ever started; does not wait.
void stopAllTransports();
/// Stops every transport and waits for its connection thread. At quit.
void shutdownAllTransports();

}  // namespace game
