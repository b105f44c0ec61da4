// SPDX-License-Identifier: GPL-3.0-or-later
// The program's flags: what each good form sets, and the one-line message and
// status 2 for everything wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"

namespace {
using namespace engine::app;

// Checks how arguments, the environment and input scripts become settings and input. The flag
// tests give parseCommandLine the arguments without the program's name, plus a version string, and
// read the action, text, options and exit code it returns. The resolve and check tests pass
// Options on with a lookup over a local map, so the process's real environment plays no part. The
// script tests parse text and apply single frames to Input, whose state is static and outlives a
// test, so they reset it before and after.
TEST(CommandLine, GoodFlagsSetTheirOptions) {
  auto r = parseCommandLine({"--scene", "Stage 1-2", "--data-dir", "/tmp/d", "--seed", "4294967295",
                             "--headless", "--frames", "600", "--fullscreen", "--trace", "t.jsonl",
                             "--input=in.txt", "--port", "18000", "--listen", "127.0.0.1"},
                            "1.2.3");
  // Parsed apart from the flags above because --screenshot is refused together with --headless,
  // which that list holds.
  auto shot = parseCommandLine({"--screenshot", "menu.png", "--frames", "90"}, "1.2.3");
  ASSERT_EQ(shot.action, ParseResult::Action::Run) << shot.text;
  EXPECT_EQ(shot.options.screenshotFile, "menu.png");
  ASSERT_EQ(r.action, ParseResult::Action::Run) << r.text;
  EXPECT_EQ(r.exitCode(), 0);
  const Options& o = r.options;
  EXPECT_EQ(o.scene, "Stage 1-2");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // 4294967295 is 2^32 - 1, the largest seed a 32-bit number holds. One more, 4294967296, is among
  // the mistakes below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.traceFile, "t.jsonl");
  // This value came in the one-word form, --input=in.txt, while the other values above were
  // arguments of their own.
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.port, 18000);
  EXPECT_EQ(o.listenAddress, "127.0.0.1");

  // With no arguments the program still runs, and the optional settings stay unset, so "not given"
  // can be told from a given value such as seed 0.
  auto none = parseCommandLine({}, "1.2.3");
  EXPECT_EQ(none.action, ParseResult::Action::Run);
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_FALSE(none.options.frames.has_value());
  EXPECT_FALSE(none.options.headless);
  EXPECT_FALSE(none.options.port.has_value());
  EXPECT_EQ(none.options.listenAddress, "");
}

TEST(CommandLine, HelpAndVersionShowTextAndExitZero) {
  auto v = parseCommandLine({"--version"}, "1.2.3");
  EXPECT_EQ(v.action, ParseResult::Action::ShowText);
  EXPECT_EQ(v.text, "detonaut 1.2.3\n");
  EXPECT_EQ(v.exitCode(), 0);
  // Help is shown although another good flag comes before it: the action is ShowText, not Run.
  auto h = parseCommandLine({"--headless", "--help"}, "1.2.3");
  EXPECT_EQ(h.action, ParseResult::Action::ShowText);
  // This list is kept by hand, so a new flag has to be added here before its absence from the help
  // is noticed.
  for (const char* flag :
       {"--scene", "--data-dir", "--seed", "--headless", "--frames", "--fullscreen", "--trace", "--input",
        "--port", "--listen", "--version", "--help", "--ads-offline", "--screenshot"})
    EXPECT_NE(h.text.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, ShortFormsOfHelpAndVersion) {
  EXPECT_EQ(parseCommandLine({"-V"}, "1.2.3").text, "detonaut 1.2.3\n");
  EXPECT_EQ(parseCommandLine({"-h"}, "1").text, usageText());
  EXPECT_EQ(parseCommandLine({"-v"}, "1").action, ParseResult::Action::Fail)
      << "only the forms the help names";
}

// Runs each row through the parser and then the resolver: --verbose gives Info and --quiet gives
// Error whatever the variable says, and with neither flag the variable decides.
TEST(CommandLine, TheLogLevelComesFromTheFlagsThenDetonautLog) {
  using engine::log::Level;
  std::map<std::string, std::string> env;
  // Like std::getenv, this returns null for a name that is not set. It holds the map by reference,
  // so later changes to env are seen, and the returned pointer is good only until that entry is
  // changed or erased.
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  struct Case {
    std::vector<std::string> args;
    std::string env;
    // No level means the variable's value must be refused with an error.
    std::optional<Level> level;
  };
  // Names match exactly and in lower case, so "INFO" fails, and so does "verbose", which is a flag
  // and not a level. The same flag given twice is no conflict.
  const std::vector<Case> cases = {
      {{}, "", Level::Warning},
      {{}, "debug", Level::Debug},
      {{}, "info", Level::Info},
      {{}, "warning", Level::Warning},
      {{}, "error", Level::Error},
      {{"--verbose"}, "error", Level::Info},
      {{"--quiet"}, "debug", Level::Error},
      {{"--quiet", "--quiet"}, "", Level::Error},
      {{}, "INFO", std::nullopt},
      {{}, "verbose", std::nullopt},
  };
  for (const Case& c : cases) {
    // The variable is set even for rows with an empty string, so the first row shows that a set
    // but empty variable gives the default, Warning.
    env["DETONAUT_LOG"] = c.env;
    auto parsed = parseCommandLine(c.args, "1");
    ASSERT_EQ(parsed.action, ParseResult::Action::Run) << parsed.text;
    std::string error;
    EXPECT_EQ(resolveLogLevel(parsed.options, getenv, &error), c.level) << c.env;
    // The error and the level exclude each other: a row with a level must leave the error empty,
    // and a row without one must fill it.
    EXPECT_EQ(error.empty(), c.level.has_value()) << error;
  }
  auto both = parseCommandLine({"--verbose", "--quiet"}, "1");
  EXPECT_EQ(both.text, "--verbose and --quiet cannot both be given");
}

// Steps through the places for recordings from weakest to strongest, changing one setting at a
// time and keeping the earlier ones. The third argument is the data folder in use, and matters
// only once the flag or the variable has named it.
TEST(CommandLine, SessionRecordingsGoUnderTheStateFolderOrANamedDataFolder) {
  std::map<std::string, std::string> env;
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  Options o;
  env["HOME"] = "/home/p";
  // The default data folder is passed here, yet the recordings go under .local/state and not into
  // it.
  EXPECT_EQ(resolveSessionFolder(o, getenv, "/home/p/.local/share/detonaut"),
            "/home/p/.local/state/detonaut/replays");
  env["XDG_STATE_HOME"] = "relative/state";  // not absolute: ignored
  EXPECT_EQ(resolveSessionFolder(o, getenv, "/d"), "/home/p/.local/state/detonaut/replays");
  env["XDG_STATE_HOME"] = "/state";
  EXPECT_EQ(resolveSessionFolder(o, getenv, "/d"), "/state/detonaut/replays");
  // XDG_STATE_HOME is still /state, so this shows that a named data folder comes before it.
  env["DETONAUT_DATA_DIR"] = "/from-env";
  EXPECT_EQ(resolveSessionFolder(o, getenv, "/from-env"), "/from-env/replays");
  // Erased so that only the flag's option names a data folder in the last check.
  env.erase("DETONAUT_DATA_DIR");
  o.dataDir = "/from-flag";
  EXPECT_EQ(resolveSessionFolder(o, getenv, "/from-flag"), "/from-flag/replays");
}

// Each row is one mistaken command line and a piece of the message it must give. The piece is
// searched for, not compared whole, so a row can leave out the hint at the message's end.
TEST(CommandLine, MistakesGiveOneLineNamingWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The number rows sit just outside the ranges: 4294967296 is 2^32, 65536 is 2^16, and the long
  // row of nines does not fit in 64 bits. "-5" after --frames is taken as its value and not as
  // another flag, so the message speaks of a bad value.
  const std::vector<Case> cases = {
      {{"--no-such-flag"}, "unknown flag --no-such-flag"},
      {{"--no-such-flag=3"}, "unknown flag --no-such-flag"},
      {{"-x"}, "unknown flag -x"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene="}, "--scene needs a non-empty value"},
      {{"--frames", "ten"}, "bad value for --frames: \"ten\""},
      {{"--frames", "-5"}, "bad value for --frames"},
      {{"--frames", "12x"}, "bad value for --frames"},
      {{"--frames", "99999999999999999999999"}, "bad value for --frames"},
      {{"--seed", "-1"}, "bad value for --seed"},
      {{"--seed", "4294967296"}, "bad value for --seed"},
      {{"--seed", ""}, "bad value for --seed"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--port", "0"}, "bad value for --port: \"0\""},
      {{"--port", "65536"}, "bad value for --port"},
      {{"--port", "http"}, "bad value for --port"},
      {{"--listen"}, "--listen needs a value"},
      {{"--screenshot", ""}, "--screenshot needs a non-empty value"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot saves a window's frame: leave out --headless"},
  };
  for (const Case& c : cases) {
    auto r = parseCommandLine(c.args, "1");
    // The first argument labels a failure, so a row must hold at least one argument.
    EXPECT_EQ(r.action, ParseResult::Action::Fail) << c.args[0];
    EXPECT_EQ(r.exitCode(), 2) << c.args[0];
    EXPECT_NE(r.text.find(c.mentions), std::string::npos) << r.text;
    EXPECT_EQ(r.text.find('\n'), std::string::npos) << r.text;
  }
}

TEST(CommandLine, TheDataDirComesFromTheFlagThenTheEnvironmentThenTheDefault) {
  std::map<std::string, std::string> env;
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  Options o;
  EXPECT_EQ(resolveDataDir(o, getenv, "/default"), "/default");
  // A variable that is set but empty counts as not set, so the default still holds.
  env["DETONAUT_DATA_DIR"] = "";
  EXPECT_EQ(resolveDataDir(o, getenv, "/default"), "/default");
  env["DETONAUT_DATA_DIR"] = "/from-env";
  EXPECT_EQ(resolveDataDir(o, getenv, "/default"), "/from-env");
  // The variable keeps its value here, so the result shows that the flag wins over it.
  o.dataDir = "/from-flag";
  EXPECT_EQ(resolveDataDir(o, getenv, "/default"), "/from-flag");
}

TEST(CommandLine, AdvertisementsFailByTheFlagOrTheEnvironment) {
  std::map<std::string, std::string> env;
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  auto flag = parseCommandLine({"--ads-offline"}, "1");
  ASSERT_EQ(flag.action, ParseResult::Action::Run) << flag.text;
  EXPECT_TRUE(flag.options.adsOffline);
  EXPECT_TRUE(resolveAdsOffline(flag.options, getenv));
  Options o;
  EXPECT_FALSE(resolveAdsOffline(o, getenv));
  // An empty value and "0" mean no, while "1" and "yes" mean yes. The options in o never had the
  // flag set, so the variable alone decides.
  for (const auto& [value, offline] :
       std::vector<std::pair<std::string, bool>>{{"", false}, {"0", false}, {"1", true}, {"yes", true}}) {
    env["DETONAUT_ADS_OFFLINE"] = value;
    EXPECT_EQ(resolveAdsOffline(o, getenv), offline) << value;
  }
  // The flag is a plain switch: it refuses a value, even the "1" that the variable accepts.
  EXPECT_EQ(parseCommandLine({"--ads-offline=1"}, "1").action, ParseResult::Action::Fail);
}

// Parses one script with several kinds of line and plays it frame by frame. One line ends in \r\n
// and one has a trailing comment, and both must read like the others.
TEST(InputScript, LinesBecomeInputAtTheirFrames) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.parse("# a walk and a tap\n"
                   "3 Right down\n"
                   "\n"
                   "5 Right up   # let go\n"
                   "5 pointer 100.5 200 down\r\n"
                   "6 pointer 100.5 200 up\n"
                   "7 finger 2 10 10 down\n"
                   "8 button 0 down\n"
                   "8 button 12 down 2\n"
                   "9 text hello world\n",
                   "walk.txt", &error))
      << error;
  // Of the ten lines, the comment and the blank one hold no input, which leaves eight.
  EXPECT_EQ(script.size(), 8u);
  EXPECT_EQ(script.lastFrame(), 9);
  using engine::Input;
  using engine::Key;
  Input::reset();
  script.apply(3);
  EXPECT_TRUE(Input::getKeyDown(Key::Right));
  // A new frame has to begin before the next lines are applied, or the press of frame 3 would
  // still count as new. Frame 4 has no lines and is skipped.
  Input::beginFrame();
  script.apply(5);
  EXPECT_TRUE(Input::getKeyUp(Key::Right));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // One pointer line does both: it presses mouse button 0 and moves the mouse to its position.
  EXPECT_EQ(Input::mousePosition(), (engine::Vec2{100.5f, 200}));
  Input::beginFrame();
  script.apply(6);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  Input::beginFrame();
  script.apply(7);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 2);
  // No new frame begins between 7, 8 and 9, so their input gathers in one. The checks look at
  // different kinds of input and do not disturb each other.
  script.apply(8);
  EXPECT_TRUE(Input::getButtonDown(0));
  // The script line puts the button before the pad, "button 12 down 2", while this call takes the
  // pad first.
  EXPECT_TRUE(Input::getPadButtonDown(2, 12));
  EXPECT_FALSE(Input::getPadButton(2, 0));
  script.apply(9);
  EXPECT_EQ(Input::inputString(), "hello world");
  Input::reset();
}

// A "scene" line with a name makes the lines after it count from that scene's load, and
// applyInScene plays them. A name may hold spaces, as "Stage 1-1" does.
TEST(InputScript, AScenesLinesCountFramesFromItsLoadAndPlayOnlyInIt) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.parse("10 Space down\n"
                   "scene Stage 1-1\n"
                   "3 Right down\n"
                   "scene\n"
                   "11 Space up\n",
                   "walk.txt", &error))
      << error;
  // The two "scene" lines only say where the others belong, so three of the five lines count.
  EXPECT_EQ(script.size(), 3u);
  EXPECT_EQ(script.lastFrame(), 11) << "the program's own frames";
  using engine::Input;
  using engine::Key;
  Input::reset();
  script.applyInScene("MenuGame", 3);
  script.apply(3);
  EXPECT_FALSE(Input::getKeyDown(Key::Right)) << "not in another scene, not at program frame 3";
  script.applyInScene("Stage 1-1", 3);
  EXPECT_TRUE(Input::getKeyDown(Key::Right));
  // Space must be held first, or its release in frame 11 would be no change to see.
  script.apply(10);
  Input::beginFrame();
  script.apply(11);
  EXPECT_TRUE(Input::getKeyUp(Key::Space)) << "\"scene\" alone goes back to the program's frames";
  Input::reset();
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  for (const Case& c :
       std::vector<Case>{{"x Space down", "walk.txt:1: \"x\" is not a frame number"},
                         {"0 Space down", "is not a frame number"},
                         {"1 Space\n2 Space sideways", "walk.txt:1: key Space needs down or up"},
                         {"\n\n4 Hyperspace down", "walk.txt:3: unknown key \"Hyperspace\""},
                         {"4 pointer 1 down", "pointer needs X Y"},
                         {"4 pointer a b down", "bad pointer position"},
                         {"4 pointer nan 5 down", "bad pointer position \"nan 5\""},
                         {"4 pointer 5 inf move", "bad pointer position"},
                         {"4 finger 1 -infinity 2 up", "bad pointer position"},
                         {"4 pointer 1e99 2 up", "bad pointer position"},
                         {"4 \x01\xff down", "unknown key \"\\x01\\xFF\""},
                         {"\x1b[2J Space down", "walk.txt:1: \"\\x1B[2J\" is not a frame number"},
                         {"4 pointer 1 2 hover", "\"hover\" is not down, move or up"},
                         {"4 button 77 down", "button needs a number"},
                         {"4 button 0 down pad", "\"pad\" is not a pad"},
                         {"4", "nothing to do"}}) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse(c.text, "walk.txt", &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // A script that failed to parse must hold no input at all.
    EXPECT_EQ(script.size(), 0u);
  }
  InputScript missing;
  std::string error;
  EXPECT_FALSE(missing.load("/no/such/script.txt", &error));
  EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
  InputScript folder;
  EXPECT_FALSE(folder.load(::testing::TempDir(), &error)) << "a folder is no script";
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

TEST(CommandLine, MessagesQuoteBadBytesEscaped) {
  EXPECT_EQ(escapeBytes("Stage 1-1"), "Stage 1-1");
  EXPECT_EQ(escapeBytes("tab\there\n"), "tab\\x09here\\x0A");
  EXPECT_EQ(escapeBytes("say \"hi\" \\"), "say \\\"hi\\\" \\\\");
  // The literals are split because a hex escape takes in every hex digit after it: "\xc3e" would
  // be read as one escape. The first \xc3 starts a whole two-byte character and stays, while the
  // second has no byte to follow it and is escaped.
  EXPECT_EQ(escapeBytes("Gr\xc3\xbc\xc3"
                        "e"),
            "Gr\xc3\xbc\\xC3"
            "e")
      << "valid UTF-8 stays, a cut-off byte does not";
  // The bytes ED A0 80 would encode a surrogate, which UTF-8 forbids, so each is escaped. 7F is
  // ASCII but a control character, so it is escaped too.
  EXPECT_EQ(escapeBytes("\xed\xa0\x80\x7f"), "\\xED\\xA0\\x80\\x7F");
  EXPECT_EQ(quotedText("a\x1b"), "\"a\\x1B\"");
  // Long values are cut where a character ends, and say so.
  EXPECT_EQ(escapeBytes(std::string(engine::kQuotedBytes, 'x')), std::string(engine::kQuotedBytes, 'x'));
  EXPECT_EQ(escapeBytes(std::string(engine::kQuotedBytes + 1, 'x')),
            std::string(engine::kQuotedBytes, 'x') + "\u2026");
  // The text is five bytes long and the limit is four. A cut at four would split the last
  // character, so the cut moves back to three.
  EXPECT_EQ(quotedText("abc\xc3\xbc", 4), "\"abc\u2026\"") << "the two bytes of \u00fc stay together";
  // 100 << 20 is 104857600 bytes, and the result is still only the limit plus the ellipsis, which
  // takes three bytes in UTF-8.
  EXPECT_EQ(escapeBytes(std::string(100u << 20, 'k')).size(), engine::kQuotedBytes + 3);
  // Byte three is the first half of a two-byte character, so only "Gr" is kept.
  EXPECT_EQ(engine::shortened("Gr\xc3\xbc\xc3\x9f", 3), "Gr\u2026");
  EXPECT_EQ(engine::shortened("short", 5), "short");

  // Control bytes from an argument would act on the terminal that shows the message, so they have
  // to arrive there as plain text.
  auto stray = parseCommandLine({"\x1b]0;owned\x07"}, "1");
  EXPECT_EQ(stray.text, "unexpected argument \"\\x1B]0;owned\\x07\" (see --help)");
  auto frames = parseCommandLine({"--frames", "1\r2"}, "1");
  EXPECT_NE(frames.text.find("\"1\\x0D2\""), std::string::npos) << frames.text;
  auto flag = parseCommandLine({"--\x01"}, "1");
  EXPECT_EQ(flag.text, "unknown flag --\\x01 (see --help)");
  auto port = parseCommandLine({"--port", "80\x1b[2J"}, "1");
  EXPECT_EQ(port.text, "bad value for --port: \"80\\x1B[2J\" (a port from 1 to 65535)");
}

// The check returns an empty string when nothing is wrong, and otherwise a message naming the flag
// or the variable that gave the path.
TEST(CommandLine, ADataDirThatIsAFileIsAMistake) {
  const std::string file = ::testing::TempDir() + "/detonaut-not-a-folder.txt";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is checked.
  std::ofstream(file) << "x";
  std::map<std::string, std::string> env;
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  Options o;
  EXPECT_EQ(checkDataDir(o, getenv), "");
  env["DETONAUT_DATA_DIR"] = file;
  EXPECT_NE(checkDataDir(o, getenv).find("DETONAUT_DATA_DIR \"" + file + "\" is a file"), std::string::npos);
  // The variable still names the same file, so the message has to blame the flag, which comes
  // first.
  o.dataDir = file;
  EXPECT_NE(checkDataDir(o, getenv).find("--data-dir \"" + file + "\" is a file"), std::string::npos);
  o.dataDir = ::testing::TempDir();
  EXPECT_EQ(checkDataDir(o, getenv), "") << "the flag wins over the environment";
  o.dataDir = ::testing::TempDir() + "/not-made-yet/saves";
  EXPECT_EQ(checkDataDir(o, getenv), "") << "a folder still to be made is fine";
  // The test framework does not empty its temporary folder, so the test takes its file away
  // itself. The checks above do not stop the test when they fail, so this line is still reached.
  std::remove(file.c_str());
}

}  // namespace
