// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/persistence/SaveHealth.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/persistence/Session.h"
#include "game/persistence/StoreMemory.h"

namespace game {

namespace {

// Turns store failures into player notices, one for each distinct cause. The session's cause sets
// remember what was already told, and a success empties the matching set, so the same cause is
// told again if it returns.
StoreMemory& state() { return Session::get().store(); }

}  // namespace

void SaveHealth::tell(const std::string& notice) {
  state().notices.push_back(notice);
  engine::log::warning(notice);
  engine::Trace::event("save_notice", {{"text", notice}});
  if (handler) handler(notice);
}

void SaveHealth::readFailed(const std::string& cause) {
  // The insert succeeds for a new cause only: "store locked" twice in a row gives one notice.
  if (state().readCauses.insert(cause).second) tell("Progress could not be read: " + cause);
}

void SaveHealth::readWorked() { state().readCauses.clear(); }

void SaveHealth::writeFailed(const std::string& cause) {
  if (state().writeCauses.insert(cause).second) tell("Progress could not be saved: " + cause);
}

void SaveHealth::writeWorked() {
  // Save calls this after each good write, so it stays silent unless a failure was told.
  if (state().writeCauses.empty()) return;
  state().writeCauses.clear();
  tell("Progress is saved again");
}

const std::vector<std::string>& SaveHealth::notices() { return state().notices; }

}  // namespace game
