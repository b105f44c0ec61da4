// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A copy of the built program running headless beside the test, as a player would run it:
// its own arguments and environment, its trace read back as it grows, killed when done.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

class ProgramCopy {
 public:
  using Json = nlohmann::json;

  /// Starts DETONAUT_BINARY --headless --trace <dir>/<name>.jsonl with `args`, its stderr in
  /// <dir>/<name>.err. The environment is the test's without DISPLAY and DETONAUT_*, plus
  /// `env` ("NAME=value" entries).
  ProgramCopy(const std::filesystem::path& dir, const std::string& name, std::vector<std::string> args,
              const std::vector<std::string>& env)
      : trace_(dir / (name + ".jsonl")), err_(dir / (name + ".err")) {
    args.insert(args.begin(), DETONAUT_BINARY);
    for (const char* extra : {"--headless", "--trace"}) args.emplace_back(extra);
    args.push_back(trace_.string());
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("DETONAUT_", 0) == 0) continue;
      environment.push_back(entry);
    }
    environment.push_back("SDL_AUDIODRIVER=dummy");
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, DETONAUT_BINARY, &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~ProgramCopy() { kill(); }
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;

  bool running() const { return pid_ > 0; }
  /// Ends the copy at once, as a crash or a pulled plug would.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  /// Sends `signal` and waits for the copy to end: its exit status, or -1 when the signal
  /// (or anything else) killed it.
  int stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<Json> events(const std::string& name = {}) const {
    std::vector<Json> out;
    std::ifstream in(trace_);
    for (std::string line; std::getline(in, line);) {
      Json e = Json::parse(line, nullptr, false);
      if (e.is_discarded()) continue;  // the last line may be half written
      if (name.empty() || e.value("event", "") == name) out.push_back(std::move(e));
    }
    return out;
  }
  bool has(const std::string& name, const std::function<bool(const Json&)>& also = {}) const {
    for (auto& e : events(name))
      if (!also || also(e)) return true;
    return false;
  }
  /// The trace (less the noisiest events) and the error output, for a failure message.
  std::string story() const {
    std::stringstream s;
    s << "--- " << trace_.filename().string() << "\n";
    for (auto& e : events())
      if (e.value("event", "") != "bomb_exploded" && e.value("event", "") != "menu_screen")
        s << e.dump() << "\n";
    std::ifstream err(err_);
    s << "--- stderr\n" << err.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path trace_, err_;
  pid_t pid_ = -1;
};

/// Polls `done` every 50 ms of real time until it holds or `limit` passes.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace test_support
