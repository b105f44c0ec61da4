// SPDX-License-Identifier: GPL-3.0-or-later
// The built program run as a player or a script would run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/Save.h"
#include "support/ScopedStore.h"
#include "support/TempDir.h"

namespace {
using test_support::TempDir;

// Runs the built program as a separate process and judges it by its exit status, its output and
// its trace. runProgram() builds a shell command, waits for it and returns an Outcome;
// playScript() adds a key script and a trace file, which traceOf() parses and hasEvent() and
// firstEvent() search. Each test has its own TempDir for store, scripts and output, so nothing
// carries over between tests, but runs within one test overwrite the same out.txt and err.txt. The
// window test forks by itself instead, because it needs the process id to send a signal.
struct Outcome {
  // Stays -1 when there is no exit code to report.
  int status = -1;
  std::string out;
  std::string err;
  // Counts newline characters, so a last line without one is not included.
  int errLines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }
  /// Lines the program itself printed: its errors and the log lines shown by default.
  int reports() const {
    int n = 0;
    // A hit counts only at the start of a line, so the prefix quoted inside a message adds
    // nothing, and ++at moves past each hit so that find() does not return it again. For
    // "detonaut: a\nother: b\ndetonaut: c\n" this gives 2, where errLines() gives 3.
    for (std::size_t at = 0; (at = err.find("detonaut: ", at)) != std::string::npos; ++at)
      if (at == 0 || err[at - 1] == '\n') ++n;
    return n;
  }
};

// Inside single quotes the shell expands nothing, so just the quote itself needs care: it closes
// the string, adds an escaped quote and opens the string again. The text it's comes out as
// 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as an empty string, not as an error. The window test counts
// on this while it polls for a trace that may not have been created yet.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// Runs the program with `args` (already quoted) and `env` assignments.
Outcome runProgram(const TempDir& dir, const std::string& args, const std::string& env = "") {
  // DISPLAY is removed and the sound goes to SDL's dummy driver, so a run needs neither a screen
  // nor a sound device. `env` stands right before the program, so it may also end in a wrapper
  // command, as the test with the address-space limit uses it.
  std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy " + env + " " + quote(DETONAUT_BINARY) + " " +
                    args + " >" + quote((dir / "out.txt").string()) + " 2>" +
                    quote((dir / "err.txt").string());
  int raw = std::system(cmd.c_str());
  Outcome r;
  // system() returns a wait status, not an exit code. A program killed by a signal may show up as
  // -1 or as the shell's 128 plus the signal number, depending on how the shell started it;
  // neither is 0 or 2.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(dir / "out.txt");
  r.err = slurp(dir / "err.txt");
  return r;
}

// The data folder is not made beforehand, so finding prefs.sqlite3 shows that the program creates
// both. The last check uses reports(), which leaves room for lines that a library writes to
// stderr.
TEST(EndToEnd, AHeadlessRunOf600FramesExitsZeroAndCreatesTheStore) {
  TempDir dir;
  auto data = dir / "data";
  Outcome r = runProgram(dir, "--headless --frames 600 --data-dir " + quote(data.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
  EXPECT_EQ(r.reports(), 0) << r.err;
}

// Each mistake gets a run of its own and must end with status 2, nothing on stdout and a single
// stderr line that names the culprit. errLines() is stricter than reports() here: a stray line
// from a library fails the case too.
TEST(EndToEnd, WrongUseExitsTwoWithOneLine) {
  TempDir dir;
  // Quoted once here, because runProgram() pastes the arguments into the command as they stand.
  auto data = quote((dir / "data").string());
  struct Case {
    std::string args;
    std::string env;
    std::string mentions;
  };
  std::vector<Case> cases = {
      {"--no-such-flag", "", "--no-such-flag"},
      {"--frames abc", "", "--frames"},
      {"--headless --frames 1 --data-dir " + data + " --scene Nowhere", "", "Nowhere"},
      {"--headless --frames 1 --data-dir " + data, "DETONAUT_FONT_DIR=" + quote((dir / "nofonts").string()),
       "font"},
      {"--headless --frames 1 --scene Demo --data-dir " + data,
       "DETONAUT_ASSETS_DIR=" + quote((dir / "noassets").string()), "noassets\" is not a folder"},
      {"--headless --frames 1 --data-dir " + data + " --input " + quote((dir / "none.txt").string()), "",
       "none.txt"},
      // A mistake must never pass for success: each of these once ran on without a word.
      {"--headless --frames 1 --data-dir " + data + " --input " + quote(dir.path().string()), "",
       "it is a folder"},
      {"--headless --frames 1 --data-dir " + data + " --trace /dev/full", "", "/dev/full"},
      {"--headless --frames 1 --data-dir " + quote((dir / "out.txt").string()), "",
       "is a file, not a folder"},
      {"--headless --frames 1", "DETONAUT_DATA_DIR=" + quote((dir / "out.txt").string()),
       "DETONAUT_DATA_DIR"},
      {"--headless --frames 1 --data-dir " + data, "DETONAUT_BLUETOOTH=bluetoooth", "DETONAUT_BLUETOOTH"},
      {"--headless --frames 1 --data-dir " + data, "DETONAUT_DISCOVERY=avahi", "DETONAUT_DISCOVERY"},
      {"--headless --frames 1 --data-dir " + data + " --scene " + quote("Stage\x1b[31m"), "",
       "no scene named \"Stage\\x1B[31m\""},
  };
  std::ofstream(dir / "script.txt") << "5 pointer nan 100 down\n";
  cases.push_back(
      {"--headless --frames 1 --data-dir " + data + " --input " + quote((dir / "script.txt").string()), "",
       "script.txt:1: bad pointer position"});
  for (const Case& c : cases) {
    // out.txt is rewritten by every run; it stands for a file where a folder belongs.
    std::ofstream(dir / "out.txt") << "";
    Outcome r = runProgram(dir, c.args, c.env);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.errLines(), 1) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST(EndToEnd, BadLevelFilesExitTwoWithOneLine) {
  TempDir dir;
  const auto assets = dir / "assets";
  std::filesystem::create_directories(assets / "demo");
  // The real art list is copied in so that the map written below is the one thing wrong with the
  // assets folder.
  std::filesystem::copy_file(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets/demo/demo_art.txt",
                             assets / "demo/demo_art.txt");
  struct Case {
    std::string map;
    std::string mentions;
  };
  // Each map has one fault for its message to name. In the fourth, the layer's three cells agree
  // with its own 3 x 1 size, so the mismatch with the 2 x 1 map is all that is left to report; the
  // last is marked infinite but carries plain data.
  const std::vector<Case> cases = {
      {R"({"type":"map","width":0,"height":0,"layers":[]})", "0 x 0 cells"},
      {R"({"type":"map","width":10000,"height":10000,"layers":[]})", "more than a level holds"},
      {R"({"type":"map","width":4,"height":2,"tilewidth":0,"layers":[]})", "\"tilewidth\" is 0"},
      {R"({"type":"map","width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","width":3,"height":1,"data":[0,0,0]}]})",
       "but the map is 2 x 1"},
      {R"({"type":"map","infinite":true,"width":2,"height":1,"layers":[{"type":"tilelayer","name":"Walls","data":[0,0]}]})",
       "no \"chunks\""},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same map file, so no map of an earlier case is left to be loaded.
    std::ofstream(assets / "demo/demo.tmj", std::ios::trunc) << c.map;
    Outcome r =
        runProgram(dir, "--headless --frames 5 --scene Demo --data-dir " + quote((dir / "data").string()),
                   "DETONAUT_ASSETS_DIR=" + quote(assets.string()));
    EXPECT_EQ(r.status, 2) << c.map;
    EXPECT_EQ(r.reports(), 1) << r.err;
    EXPECT_NE(r.err.find("demo.tmj: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build maps terabytes of shadow memory at start, which no address-space
// limit allows: there the time limit alone stops a run that reads without end.
constexpr const char* kAddressSpaceLimit = "";
#else
// The shell takes this limit in units of 1024 bytes, so 4194304 means 4 GiB. The text ends in "; "
// because it is pasted in front of the next command.
constexpr const char* kAddressSpaceLimit = "ulimit -v 4194304; ";
#endif

// What a name points at is checked before it is read: each of these once read without end
// (until the kernel stopped the game) or waited for ever. The run is held to a few seconds
// and a few gigabytes here so that a fault shows as a failure rather than a stuck machine.
TEST(EndToEnd, FilesThatAreNoFilesEndAtOnceWithOneLine) {
  TempDir dir;
  const auto assets = dir / "assets";
  std::filesystem::create_directories(assets / "demo");
  std::filesystem::copy_file(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets/demo/demo_art.txt",
                             assets / "demo/demo_art.txt");
  const auto pipe = dir / "pipe";
  // Nothing opens the writing end of this pipe, so a plain blocking open for reading would never
  // return.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string data = " --data-dir " + quote((dir / "data").string());
  const std::string demo = "DETONAUT_ASSETS_DIR=" + quote(assets.string());
  struct Case {
    std::string args;
    std::string tileset;  // the demo map's tileset, when the case loads it
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"--input /dev/zero", "", "input script /dev/zero (it is a device, not a file)"},
      {"--input " + quote(pipe.string()), "", "(it is a pipe, not a file)"},
      {"--scene Demo", "/dev/zero", "/dev/zero: cannot open file (it is a device, not a file)"},
      {"--scene Demo", pipe.string(), "pipe: cannot open file (it is a pipe, not a file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.tileset);
    // The tileset path goes into the JSON text unescaped, so it must not contain a quote or a
    // backslash. The --input cases leave it empty, as they do not ask for the Demo scene.
    std::ofstream(assets / "demo/demo.tmj", std::ios::trunc)
        << R"({"type":"map","width":2,"height":2,"tilesets":[{"firstgid":1,"source":")" + c.tileset +
               R"("}],"layers":[]})";
    // The environment part ends in "sh -c", so the program and arguments that runProgram() appends
    // become $0 and $@ of that inner shell. It sets the limit and then hands over to timeout,
    // which stops a run after 10 seconds and exits with 124; a hang therefore fails the status
    // check instead of blocking the test.
    Outcome r = runProgram(dir, "--headless --frames 5" + data + " " + c.args,
                           demo + " sh -c '" + kAddressSpaceLimit + "exec timeout 10 \"$0\" \"$@\"'");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.reports(), 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
}

TEST(EndToEnd, HelpAndVersionPrintAndExitZero) {
  TempDir dir;
  Outcome help = runProgram(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  Outcome version = runProgram(dir, "--version");
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix; the same word further on would give npos.
  EXPECT_EQ(version.out.rfind("detonaut ", 0), 0u);
}

TEST(EndToEnd, ADamagedStoreIsReportedOnceAndPlayGoesOn) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // 4096 bytes of 'x' lack the header that an SQLite file begins with, so the store exists but
  // cannot be read as a database.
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
  // Parsing runs with exceptions turned off: a malformed line becomes a discarded value instead of
  // ending the test, and the is_object() checks in hasEvent() and firstEvent() pass over it. A
  // missing file gives an empty list.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

// is_object() has to come first, since value() throws on anything that is not an object. An event
// without a name reads as an empty string.
bool hasEvent(const std::vector<nlohmann::json>& trace, const std::string& name) {
  for (const auto& e : trace)
    if (e.is_object() && e.value("event", "") == name) return true;
  return false;
}

TEST(EndToEnd, EscapeLeftAndEnterOnTheMainMenuEndTheProgram) {
  TempDir dir;
  std::ofstream(dir / "in.txt")
      << "200 Escape down\n201 Escape up\n220 Left down\n221 Left up\n240 Enter down\n241 Enter up\n";
  Outcome r =
      runProgram(dir, "--headless --frames 3000 --data-dir " + quote((dir / "data").string()) + " --input " +
                          quote((dir / "in.txt").string()) + " --trace " + quote((dir / "t.jsonl").string()));
  EXPECT_EQ(r.status, 0) << r.err;
  const auto trace = traceOf(dir / "t.jsonl");
  ASSERT_TRUE(hasEvent(trace, "quit_chosen"));
  ASSERT_FALSE(trace.empty());
  // Enter goes down at frame 240 and the limit is 3000, so a last event before frame 300 means the
  // choice ended the run, not the frame count.
  EXPECT_LT(trace.back().value("frame", 0), 300) << "it ended on the Enter, long before --frames";
}

TEST(EndToEnd, ClosingTheWindowEndsTheProgram) {
  TempDir dir;
  const std::string trace = (dir / "t.jsonl").string();
  const std::string data = (dir / "data").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child sets up its own environment and then becomes the program. If execl() fails, _exit()
  // leaves without running destructors, so the child does not delete the temporary folder that the
  // parent is still using.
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
  // Waits up to 400 times 50 ms, 20 seconds, for the menu. The trace is searched as plain text
  // because the program is still writing it and its last line may be incomplete.
  for (int k = 0; k < 400 && !up; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    up = slurp(trace).find("menu_screen") != std::string::npos;
  }
  ASSERT_TRUE(up) << "the program did not start";
  ::kill(child, SIGTERM);
  int raw = 0;
  pid_t done = 0;
  // With WNOHANG, waitpid() returns 0 while the child still runs, so this loop gives up after 400
  // times 25 ms, 10 seconds, where a blocking wait could hang the whole test run.
  for (int k = 0; k < 400 && done == 0; ++k) {
    done = ::waitpid(child, &raw, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // SIGKILL cannot be caught or ignored, so the blocking wait that follows it returns, and no
  // process is left behind when the test fails.
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &raw, 0);
    FAIL() << "the program did not end after its window closed";
  }
  // Left at its default action, SIGTERM would kill the process and WIFEXITED would be false. A
  // normal exit shows that the signal was turned into an orderly close.
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal, not by closing";
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_TRUE(hasEvent(traceOf(trace), "window_closed"));
}

/// A headless run of `scene` (empty: the menu) with `script` as its --input; its trace.
std::vector<nlohmann::json> playScript(const TempDir& dir, const std::string& scene,
                                       const std::string& script, int frames, Outcome* outcome = nullptr) {
  std::ofstream(dir / "script.txt") << script;
  // The fixed seed keeps runs comparable, which the tests need because they name exact frames.
  // Script, trace and store have fixed names in `dir`, so a second call with the same `dir` would
  // start from the first one's store.
  std::string args = "--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " +
                     quote((dir / "data").string()) + " --input " + quote((dir / "script.txt").string()) +
                     " --trace " + quote((dir / "t.jsonl").string());
  if (!scene.empty()) args += " --scene " + quote(scene);
  Outcome r = runProgram(dir, args);
  // Checked here for all callers. A failure is recorded but does not stop the test, so the trace
  // is still returned.
  EXPECT_EQ(r.status, 0) << r.err;
  if (outcome) *outcome = r;
  return traceOf(dir / "t.jsonl");
}

/// The first event called `name` (with `field` == `value` when given) at or after `fromFrame`.
std::optional<nlohmann::json> firstEvent(const std::vector<nlohmann::json>& trace, const std::string& name,
                                         long fromFrame = 0, const std::string& field = {},
                                         const std::string& value = {}) {
  for (const auto& e : trace) {
    // Events are taken in file order. One without a frame number counts as frame 0, so any later
    // `fromFrame` leaves it out.
    if (!e.is_object() || e.value("event", "") != name || e.value("frame", 0L) < fromFrame) continue;
    // `value` is compared as a string, so a field holding a number or a boolean never matches;
    // such fields have to be checked by the caller.
    if (!field.empty() && (!e.contains(field) || e[field] != value)) continue;
    return e;
  }
  return std::nullopt;
}

TEST(EndToEndScripted, EscapePausesALevelAndEscapeContinuesThenTheKeysLeaveForTheMenu) {
  TempDir dir;
  // The intro ends at about frame 254; Escape, Escape; Escape, Down, Down (MENU), Enter.
  const auto trace = playScript(dir, "Stage 1-1",
                                "300 Escape down\n301 Escape up\n360 Escape down\n361 Escape up\n"
                                "420 Escape down\n421 Escape up\n440 Down down\n441 Down up\n"
                                "450 Down down\n451 Down up\n460 Enter down\n461 Enter up\n",
                                520);
  const auto paused = firstEvent(trace, "game_state", 300, "state", "PAUSE");
  ASSERT_TRUE(paused);
  EXPECT_EQ((*paused)["frame"], 300);
  // The search starts after the pause because play itself also began with a GAMEPLAY state, at
  // about frame 254, which would otherwise be found first.
  const auto resumed = firstEvent(trace, "game_state", 301, "state", "GAMEPLAY");
  ASSERT_TRUE(resumed) << "Escape in the pause pop-up continues";
  EXPECT_EQ((*resumed)["frame"], 360);
  // From frame 400 on, just the second pause is in view: Escape at 420, Down at 440 and 450, Enter
  // at 460.
  const auto pressed = firstEvent(trace, "panel_pressed", 400);
  ASSERT_TRUE(pressed);
  EXPECT_EQ((*pressed)["button"], "Menu") << "Down, Down from Continue";
  const auto menu = firstEvent(trace, "scene_loaded", 400, "name", "MenuGame");
  ASSERT_TRUE(menu) << "and Enter on it leaves for the menu";
}

TEST(EndToEndScripted, AKeyPressSkipsTheIntro) {
  TempDir dir;
  const auto trace = playScript(dir, "Stage 1-1", "20 Space down\n21 Space up\n", 60);
  const auto play = firstEvent(trace, "game_state", 1, "state", "GAMEPLAY");
  ASSERT_TRUE(play);
  // Space goes down at frame 20, which leaves three frames for the change to happen.
  EXPECT_LE((*play)["frame"].get<int>(), 23) << "play starts at once, not at about frame 254";
  EXPECT_TRUE(firstEvent(trace, "intro_skipped"));
  EXPECT_FALSE(firstEvent(trace, "bomb_planted")) << "the Space that skipped is no bomb";
}

TEST(EndToEndScripted, TheMenusOptionsAreChangedWithTheKeysAlone) {
  TempDir dir;
  // Down three times to Options, Space; Right to "Arrows", Enter; Escape closes.
  const auto trace = playScript(dir, "",
                                "200 Down down\n201 Down up\n210 Down down\n211 Down up\n"
                                "220 Down down\n221 Down up\n240 Space down\n241 Space up\n"
                                "300 Right down\n301 Right up\n320 Enter down\n321 Enter up\n"
                                "340 Escape down\n341 Escape up\n",
                                400);
  ASSERT_TRUE(firstEvent(trace, "menu_screen", 200, "screen", "SetOptions"));
  // Starting at frame 300 leaves out whatever the Space at 240 pressed on the way into the
  // options; the press looked for is the Enter at 320.
  const auto pressed = firstEvent(trace, "panel_pressed", 300);
  ASSERT_TRUE(pressed);
  EXPECT_EQ((*pressed)["panel"], "Options Panel");
  EXPECT_EQ((*pressed)["button"], "Arrows");
}

TEST(EndToEndScripted, UnderTheNoLivesPanelGameTimeStandsStill) {
  TempDir dir;
  {
    // The last life: the next death brings the no-lives panel.
    test_support::ScopedStore store((dir / "data").string());
    // The record is read, changed and written back, so its other fields keep their values. The
    // block around this ends the ScopedStore before the program opens the same data folder.
    game::PlayerData record = game::Save::getSave("single/player1");
    record.life = 1;
    game::Save::setSave("single/player1", record);
  }
  // A bomb at the hero's feet; long after, Escape takes the panel's way back.
  const auto trace =
      playScript(dir, "Stage 1-1", "300 Space down\n301 Space up\n1400 Escape down\n1401 Escape up\n", 1450);
  // `frozen` is a boolean, which firstEvent() cannot match, so the search is written out here. A
  // level_frozen event that reports false is passed over.
  std::optional<nlohmann::json> freeze;
  for (const auto& e : trace)
    if (e.is_object() && e.value("event", "") == "level_frozen" && e.value("frozen", false)) {
      freeze = e;
      break;
    }
  ASSERT_TRUE(freeze) << "the hero died and the panel came up";
  const long from = (*freeze)["frame"];
  const auto menu = firstEvent(trace, "scene_loaded", from, "name", "MenuGame");
  ASSERT_TRUE(menu);
  // Escape is pressed at frame 1400, so for a gap of more than 600 the freeze has to come by about
  // frame 800, well after the bomb at 300.
  EXPECT_GT((*menu)["frame"].get<long>() - from, 600) << "a long while under the panel";
  EXPECT_DOUBLE_EQ((*menu)["time"].get<double>(), (*freeze)["time"].get<double>())
      << "while game time stood still";
  // The search begins one frame after the freeze, because the blast that killed the hero may log
  // its events in the freezing frame itself.
  for (const char* name : {"bomb_exploded", "enemy_killed", "enemies_released", "block_broken"})
    EXPECT_FALSE(firstEvent(trace, name, from + 1)) << name << " under the panel";
}

// The local advertising provider can be made to fail, so the game's "no connection"
// messages can be seen: the campaign's rewarded advertisement reports it.
TEST(EndToEnd, AdvertisementsFailToLoadWhenSetOffline) {
  TempDir dir;
  // The messages looked for are log lines on stderr, and --verbose asks for more of those than a
  // run shows by default.
  const std::string args = "--headless --frames 90 --verbose --scene 'Stage 1-1' --seed 1 --data-dir " +
                           quote((dir / "data").string());
  Outcome online = runProgram(dir, args);
  ASSERT_EQ(online.status, 0) << online.err;
  EXPECT_NE(online.err.find("Ad is loaded"), std::string::npos) << online.err;
  EXPECT_EQ(online.err.find("Failed to load"), std::string::npos) << online.err;
  // The flag and the environment variable are tried one at a time, so each must work alone.
  // Checking for both messages also rules out a run that fails to load an advertisement and then
  // loads one after all.
  for (const auto& [extra, env] : std::vector<std::pair<std::string, std::string>>{
           {" --ads-offline", ""}, {"", "DETONAUT_ADS_OFFLINE=1"}}) {
    Outcome offline = runProgram(dir, args + extra, env);
    ASSERT_EQ(offline.status, 0) << offline.err;
    EXPECT_NE(offline.err.find("Failed to load"), std::string::npos) << offline.err;
    EXPECT_EQ(offline.err.find("Ad is loaded"), std::string::npos) << offline.err;
  }
}

}  // namespace
