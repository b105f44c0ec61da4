// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a distribution installs it and a desktop starts it: found files (assets by
// the install layout, fonts through fontconfig), the one line and status 2 for what is
// missing, no display, the log's levels, and the status of an interrupted headless run.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AssetPaths.h"
#include "support/ProgramCopy.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using test_support::ProgramOutcome;
using test_support::shellQuote;
using test_support::slurpFile;
using test_support::TempDir;

/// Runs `binary` from the root folder with `args` and `env`, without a display or sound.
ProgramOutcome runFromRoot(const TempDir& dir, const fs::path& binary, const std::string& args,
                           const std::string& env = "") {
  // `env` is pasted in unquoted after the -u options, so env reads it as assignments:
  // "DISPLAY=:9731" sets the variable again after it was removed. A value with spaces or quotes
  // must therefore arrive already shell-quoted, as fontconfigWith does it. Both output files are
  // overwritten by the next run in the same `dir`.
  const std::string cmd =
      "cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u DETONAUT_ASSETS_DIR SDL_AUDIODRIVER=dummy " + env + " " +
      shellQuote(binary.string()) + " " + args + " >" + shellQuote((dir / "out.txt").string()) + " 2>" +
      shellQuote((dir / "err.txt").string());
  const int raw = std::system(cmd.c_str());
  ProgramOutcome r;
  // system() gives a wait status, not an exit code, so it must be unpacked; -1 stands for a shell
  // that could not be started or did not exit by itself.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurpFile(dir / "out.txt");
  r.err = slurpFile(dir / "err.txt");
  return r;
}

// Counts line ends, not lines: text without a final newline gives 0, so a count of 1 also demands
// that the message ends its line.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

/// The built program put in `prefix`/bin as an install would put it (a hard link, so the
/// program's own path is the installed one); its assets are not there yet.
fs::path installProgram(const fs::path& prefix) {
  const fs::path bin = prefix / "bin";
  fs::create_directories(bin);
  std::error_code ec;
  // A hard link cannot cross file systems, as when the temporary folder is on another mount; the
  // error code keeps that from throwing and the copy takes over.
  fs::create_hard_link(DETONAUT_BINARY, bin / "detonaut", ec);
  if (ec) fs::copy_file(DETONAUT_BINARY, bin / "detonaut");
  return bin / "detonaut";
}

/// A copy of the sources' assets at `to`.
void copyAssets(const fs::path& to) {
  // A recursive copy creates `to` itself but not the folders above it.
  fs::create_directories(to.parent_path());
  fs::copy(fs::path(DETONAUT_SOURCE_DIR) / "assets", to, fs::copy_options::recursive);
}

// Keeps the saves inside the test's own folder; runs that share a `dir` share them too.
std::string dataArgs(const TempDir& dir) { return "--data-dir " + shellQuote((dir / "data").string()); }

TEST(InstalledProgram, FindsItsAssetsInTheInstallLayoutFromAnyFolder) {
  TempDir dir;
  const fs::path program = installProgram(dir / "prefix");
  // The place is asked of the engine's own list, worked out from the bin folder, so the test does
  // not spell out the layout.
  const fs::path installed = engine::app::assetPlacesNear(program.parent_path()).front();
  copyAssets(installed);
  ProgramOutcome r = runFromRoot(dir, program, "--headless --frames 2 " + dataArgs(dir));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(InstalledProgram, MissingAssetsOrALevelOfTheCampaignEndTheRunWithOneLine) {
  TempDir dir;
  const fs::path program = installProgram(dir / "prefix");
  const auto places = engine::app::assetPlacesNear(program.parent_path());

  // Must run before copyAssets below, while none of the places exists; the single line has to name
  // each place that was searched.
  ProgramOutcome none = runFromRoot(dir, program, "--headless --frames 2 " + dataArgs(dir));
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(lines(none.err), 1) << none.err;
  for (const fs::path& place : places)
    EXPECT_NE(none.err.find(place.string()), std::string::npos) << none.err;

  copyAssets(places.back());  // beside the program
  // With everything else in place, one absent level is enough to stop the run.
  fs::remove(places.back() / "levels" / "Stage 5-5.tmj");
  ProgramOutcome gap = runFromRoot(dir, program, "--headless --frames 2 " + dataArgs(dir));
  EXPECT_EQ(gap.status, 2);
  EXPECT_EQ(lines(gap.err), 1) << gap.err;
  EXPECT_NE(gap.err.find("\"Stage 5-5\" is missing"), std::string::npos) << gap.err;
  EXPECT_NE(gap.err.find((places.back() / "levels").string()), std::string::npos) << gap.err;
  // The engine's sandbox needs nothing of the campaign.
  EXPECT_EQ(runFromRoot(dir, program, "--headless --frames 2 --scene Demo " + dataArgs(dir)).status, 0);
}

/// A fontconfig configuration whose only fonts are `fonts` (copied from the system's DejaVu).
std::string fontconfigWith(const TempDir& dir, const std::vector<std::string>& fonts) {
  // The folder is not emptied first: fonts from an earlier call with the same `dir` stay until the
  // caller removes them.
  const fs::path folder = dir / "fonts";
  fs::create_directories(folder);
  for (const std::string& f : fonts) {
    // Taken from the folder where the regular DejaVu Sans was found, so the named fonts must be
    // installed beside it.
    const fs::path from = engine::app::fontPath(false).parent_path() / f;
    fs::copy_file(from, folder / f, fs::copy_options::overwrite_existing);
  }
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // program reads it.
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << folder.string()
                                    << "</dir><cachedir>" << (dir / "cache").string()
                                    << "</cachedir></fontconfig>\n";
  return "FONTCONFIG_FILE=" + shellQuote((dir / "fonts.conf").string());
}

TEST(InstalledProgram, TakesAnySansFontWithoutDejaVuSansAndStopsWithoutAnyFont) {
  // The checks below mean something only where DejaVu is the normal choice. They run in the test's
  // own process, which the private configuration never reaches: it is handed to the started
  // program alone.
  ASSERT_EQ(engine::app::fontPath(false).filename(), "DejaVuSans.ttf") << "the system's DejaVu is preferred";
  ASSERT_EQ(engine::app::fontPath(true).filename(), "DejaVuSans-Bold.ttf");
  TempDir dir;
  const std::string args = "--headless --frames 2 " + dataArgs(dir);
  ProgramOutcome other = runFromRoot(dir, DETONAUT_BINARY, args, fontconfigWith(dir, {"DejaVuSerif.ttf"}));
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(other.err, "");

  // Without this the second configuration would still offer the serif font, since fontconfigWith
  // only adds files.
  fs::remove(dir / "fonts" / "DejaVuSerif.ttf");
  ProgramOutcome none = runFromRoot(dir, DETONAUT_BINARY, args, fontconfigWith(dir, {}));
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(lines(none.err), 1) << none.err;
  EXPECT_NE(none.err.find("no font found"), std::string::npos) << none.err;
}

TEST(InstalledProgram, WithoutADisplayItSaysSoAndExitsTwo) {
  TempDir dir;
  // First no display variable at all, then one naming a display number where no server is
  // expected; both must end alike.
  for (const std::string env : {"", "DISPLAY=:9731"}) {
    ProgramOutcome r = runFromRoot(dir, DETONAUT_BINARY, dataArgs(dir), env);
    EXPECT_EQ(r.status, 2) << env;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    // rfind with position 0 can match only at the start, so this asks for a prefix.
    EXPECT_EQ(r.err.rfind("detonaut: cannot open a window", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("(try --headless)"), std::string::npos) << r.err;
  }
}

TEST(InstalledProgram, TheLogLevelComesFromTheFlagsOrDetonautLog) {
  TempDir dir;
  const std::string args = "--headless --frames 2 --scene 'Stage 1-1' --seed 1 " + dataArgs(dir);
  struct Case {
    std::string flags, env;
    bool infoShown;
  };
  // Info lines are hidden by default, shown at info and at the more talkative debug, and a flag
  // outranks the variable: --quiet silences them even with DETONAUT_LOG=debug.
  for (const Case& c : std::vector<Case>{{"", "", false},
                                         {"--verbose", "", true},
                                         {"", "DETONAUT_LOG=info", true},
                                         {"", "DETONAUT_LOG=debug", true},
                                         {"--quiet", "DETONAUT_LOG=debug", false}}) {
    ProgramOutcome r = runFromRoot(dir, DETONAUT_BINARY, args + " " + c.flags, c.env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("detonaut: info: ") != std::string::npos, c.infoShown) << c.flags << c.env << r.err;
  }
  // An unknown level is refused rather than replaced by a default.
  ProgramOutcome bad = runFromRoot(dir, DETONAUT_BINARY, args, "DETONAUT_LOG=loud");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "detonaut: DETONAUT_LOG=\"loud\" is not one of debug, info, warning, error\n");
}

TEST(InstalledProgram, AnInterruptedHeadlessRunEndsItsFrameClosesItsTraceAndSaysWhichSignal) {
  // The expected statuses follow the shell's convention of 128 plus the signal number: SIGINT is
  // 2, giving 130, and SIGTERM is 15, giving 143.
  for (const auto& [signal, status] : std::vector<std::pair<int, int>>{{SIGINT, 130}, {SIGTERM, 143}}) {
    TempDir dir;
    // So many frames that the signal, not the frame limit, ends the run.
    test_support::ProgramCopy copy(dir.path(), "run",
                                   {"--frames", "100000000", "--data-dir", (dir / "data").string()}, {});
    // Signalling only after the scene has loaded makes sure a running game is interrupted, not a
    // program still starting.
    ASSERT_TRUE(test_support::waitUntil([&] { return copy.has("scene_loaded"); }, std::chrono::seconds(60)));
    EXPECT_EQ(copy.stop(signal), status) << copy.story();
    // Every line of the trace is whole: the frame under way finished and the file closed.
    std::ifstream trace(dir / "run.jsonl");
    int read = 0;
    // With exceptions off, a line cut short parses to a discarded value instead of throwing;
    // `read` counts finished lines, hence the + 1 in the message.
    for (std::string line; std::getline(trace, line); ++read)
      ASSERT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded())
          << "line " << read + 1 << ": " << line;
    // An empty trace would pass the loop above without checking anything.
    EXPECT_GT(read, 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
  }
}

}  // namespace
