// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/ProcessSpawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>

// Finds this program's own path, starts child processes with posix_spawn and polls them for their
// end without blocking.
extern char** environ;

namespace engine::app {

const std::filesystem::path& ownProgramPath() {
  static const std::filesystem::path path = [] {
    std::error_code ec;
    std::filesystem::path found = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : found;
  }();
  return path;
}

std::optional<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                const std::vector<std::string>& args, std::string* error) {
  // posix_spawn wants writable char pointers, so they point into this local copy, which outlives
  // the call.
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  argv.reserve(owned.size() + 1);
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (int rc = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ); rc != 0) {
    if (error) *error = std::strerror(rc);
    return std::nullopt;
  }
  return ChildProcess(child);
}

bool ChildProcess::finished() {
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  // A return of 0 means still running. An interrupted call counts as not finished, so the caller
  // asks again; other errors, such as ECHILD once the child is reaped, count as finished.
  return done == pid_ || (done < 0 && errno != EINTR);
}

}  // namespace engine::app
