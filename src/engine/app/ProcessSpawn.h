// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting another run of this program: the arguments go to it as a list, with no shell
// in between, so each reaches the program exactly as written, whatever it holds.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::app {

/// This program's own file, asked of the system once a run; empty when it does not say.
const std::filesystem::path& ownProgramPath();

/// A process this program started.
class ChildProcess {
 public:
  /// Starts `program` with `args` (args[0] is the name the program sees for itself) and
  /// this process's environment. Empty, with `error` naming why, when it cannot start.
  static std::optional<ChildProcess> start(const std::filesystem::path& program,
                                           const std::vector<std::string>& args, std::string* error);

  /// Whether the process has ended (and is reaped), or can no longer be waited for.
  bool finished();

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};

}  // namespace engine::app
