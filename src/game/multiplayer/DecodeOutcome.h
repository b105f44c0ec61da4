// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace game {

// What a role's decoder did with one frame.
enum class DecodeOutcome {
  Published,  // the message reached its stream
  Ignored,    // a code this role does not decode (or GAME_SYNC): consumed without effect
  Dropped,    // the payload was not a well-formed message: logged and consumed without effect
};

}  // namespace game
