// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {

/// Resets every state holder of the game (game state, mode, grid events, network, client,
/// server) to its process-start values. Tests only: they share one process, and the game
/// itself never recreates a holder.
void resetAllStreamsForTests();

}  // namespace game
