// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built program run as a player or a script would run it, with its output kept.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

struct ProgramOutcome {
  int status = -1;
  std::string out;
  std::string err;
  /// Lines the program itself printed: its errors and the log lines shown by default.
  int reports() const {
    int n = 0;
    for (std::size_t at = 0; (at = err.find("detonaut: ", at)) != std::string::npos; ++at)
      if (at == 0 || err[at - 1] == '\n') ++n;
    return n;
  }
};

/// `s` in single quotes for the shell.
inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string slurpFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// Runs the program with `args` (already quoted) and `env` assignments, without sound and,
/// unless `env` names one, without a display. Output goes to files in `dir`.
inline ProgramOutcome runDetonaut(const std::filesystem::path& dir, const std::string& args,
                                  const std::string& env = "") {
  const std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy " + env + " " + shellQuote(DETONAUT_BINARY) +
                          " " + args + " >" + shellQuote((dir / "out.txt").string()) + " 2>" +
                          shellQuote((dir / "err.txt").string());
  const int raw = std::system(cmd.c_str());
  ProgramOutcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurpFile(dir / "out.txt");
  r.err = slurpFile(dir / "err.txt");
  return r;
}

}  // namespace test_support
