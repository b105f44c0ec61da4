// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What this run remembers of the store, for Save, SaveHealth and BindingsInUse: the text
// last read or written of each record (play goes on from it while the store cannot be
// read), the records that could not be read and were never known, the causes of failure
// the player has been told of, the keys play reads every frame, and the options as they are
// stored. Held by the session (Session::store()): it lasts the process, and a new session
// starts from nothing, as a new run does. Main thread only.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/rx/EventStream.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/ControlBindings.h"
#include "game/persistence/OptionsSave.h"

namespace game {

struct StoreMemory {
  /// The text last read or written under each key.
  std::map<std::string, std::string> known;
  /// Records that could not be read and of which this run knows nothing, with why: whatever
  /// is stored under them now was made without them, so it must not replace them.
  std::map<std::string, std::string> unread;

  /// The causes of the failing reads and writes the player was told of, and every notice.
  std::set<std::string> readCauses;
  std::set<std::string> writeCauses;
  std::vector<std::string> notices;

  /// Every options record stored (Save::changeOptionsSave).
  engine::rx::EventStream<OptionsSave> optionsStored;
  /// The bindings of the options record, once read, kept up to date by `bindingsFollowed`.
  std::optional<ControlBindings> bindings;
  engine::rx::Subscription bindingsFollowed;
};

}  // namespace game
