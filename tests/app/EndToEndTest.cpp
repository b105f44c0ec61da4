// The built program run as a player or a script would run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {
using testing_support::TempDir;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  int errLines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
  /// Lines the program itself reported (log lines of the running game are not counted).
  int reports() const {
    int n = 0;
    for (std::size_t at = 0; (at = err.find("detonaut: ", at)) != std::string::npos; ++at)
      if (at == 0 || err[at - 1] == '\n') ++n;
    return n;
  }
};

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// Runs the program with `args` (already quoted) and `env` assignments.
Outcome runProgram(const TempDir& dir, const std::string& args, const std::string& env = "") {
  std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy " + env + " " + quote(DETONAUT_BINARY) + " " +
                    args + " >" + quote((dir / "out.txt").string()) + " 2>" +
                    quote((dir / "err.txt").string());
  int raw = std::system(cmd.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(dir / "out.txt");
  r.err = slurp(dir / "err.txt");
  return r;
}

TEST(EndToEnd, AHeadlessRunOf600FramesExitsZeroAndCreatesTheStore) {
  TempDir dir;
  auto data = dir / "data";
  Outcome r = runProgram(dir, "--headless --frames 600 --data-dir " + quote(data.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
  EXPECT_EQ(r.reports(), 0) << r.err;
}

TEST(EndToEnd, WrongUseExitsTwoWithOneLine) {
  TempDir dir;
  auto data = quote((dir / "data").string());
  struct Case {
    std::string args;
    std::string env;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"--no-such-flag", "", "--no-such-flag"},
      {"--frames abc", "", "--frames"},
      {"--headless --frames 1 --data-dir " + data + " --scene Nowhere", "", "Nowhere"},
      {"--headless --frames 1 --data-dir " + data, "DETONAUT_FONT_DIR=" + quote((dir / "nofonts").string()),
       "font"},
      {"--headless --frames 1 --scene Demo --data-dir " + data,
       "DETONAUT_ASSETS_DIR=" + quote((dir / "noassets").string()), "demo.tmj"},
      {"--headless --frames 1 --data-dir " + data + " --input " + quote((dir / "none.txt").string()), "",
       "none.txt"},
  };
  for (const Case& c : cases) {
    Outcome r = runProgram(dir, c.args, c.env);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.errLines(), 1) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST(EndToEnd, HelpAndVersionPrintAndExitZero) {
  TempDir dir;
  Outcome help = runProgram(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  Outcome version = runProgram(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("detonaut ", 0), 0u);
}

TEST(EndToEnd, ADamagedStoreIsReportedOnceAndPlayGoesOn) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data" / "prefs.sqlite3") << std::string(4096, 'x');
  Outcome r = runProgram(dir, "--headless --frames 10 --data-dir " + quote((dir / "data").string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.reports(), 1) << r.err;
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
}

/// Trace events of a finished run, one JSON object a line.
std::vector<nlohmann::json> traceOf(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

bool hasEvent(const std::vector<nlohmann::json>& trace, const std::string& name) {
  for (const auto& e : trace)
    if (e.is_object() && e.value("event", "") == name) return true;
  return false;
}

TEST(EndToEnd, EscapeAndEnterOnTheMainMenuEndTheProgram) {
  TempDir dir;
  std::ofstream(dir / "in.txt") << "200 Escape down\n201 Escape up\n240 Enter down\n241 Enter up\n";
  Outcome r =
      runProgram(dir, "--headless --frames 3000 --data-dir " + quote((dir / "data").string()) + " --input " +
                          quote((dir / "in.txt").string()) + " --trace " + quote((dir / "t.jsonl").string()));
  EXPECT_EQ(r.status, 0) << r.err;
  const auto trace = traceOf(dir / "t.jsonl");
  ASSERT_TRUE(hasEvent(trace, "quit_chosen"));
  ASSERT_FALSE(trace.empty());
  EXPECT_LT(trace.back().value("frame", 0), 300) << "it ended on the Enter, long before --frames";
}

TEST(EndToEnd, ClosingTheWindowEndsTheProgram) {
  TempDir dir;
  const std::string trace = (dir / "t.jsonl").string();
  const std::string data = (dir / "data").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A window on SDL's dummy video driver: closing it is the quit event SDL makes of
    // SIGTERM.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("DISPLAY");
    ::execl(DETONAUT_BINARY, DETONAUT_BINARY, "--data-dir", data.c_str(), "--trace", trace.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until the menu is up, then close the window.
  bool up = false;
  for (int k = 0; k < 400 && !up; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    up = slurp(trace).find("menu_screen") != std::string::npos;
  }
  ASSERT_TRUE(up) << "the program did not start";
  ::kill(child, SIGTERM);
  int raw = 0;
  pid_t done = 0;
  for (int k = 0; k < 400 && done == 0; ++k) {
    done = ::waitpid(child, &raw, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &raw, 0);
    FAIL() << "the program did not end after its window closed";
  }
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal, not by closing";
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_TRUE(hasEvent(traceOf(trace), "window_closed"));
}

}  // namespace
