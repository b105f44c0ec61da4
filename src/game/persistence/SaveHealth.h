// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the store keeps what the game stores, as the player hears it: a small notice when
// progress could not be read or saved ("Progress could not be saved: disk full"), once for
// each cause while it lasts, and one when saving works again. Play goes on from memory
// meanwhile; the store is tried again at the next read or write. The causes and notices are
// the session's (StoreMemory.h). Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace game {

class SaveHealth {
 public:
  /// Shows a notice on screen; installed by the game. Without it notices are only logged.
  using Handler = std::function<void(const std::string& notice)>;
  static inline Handler handler;

  /// A read of the store failed for `cause` ("store locked").
  static void readFailed(const std::string& cause);
  static void readWorked();
  /// A write failed for `cause` ("disk full"), or was held back because the record it would
  /// replace could not be read.
  static void writeFailed(const std::string& cause);
  static void writeWorked();

  /// Every notice given so far, oldest first (tests read it).
  static const std::vector<std::string>& notices();

 private:
  static void tell(const std::string& notice);
};

}  // namespace game
