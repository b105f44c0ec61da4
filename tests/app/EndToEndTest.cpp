// The built program run as a player or a script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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
  std::vector<Case> cases = {
      {"--no-such-flag", "", "--no-such-flag"},
      {"--frames abc", "", "--frames"},
      {"--headless --frames 1 --data-dir " + data + " --scene Nowhere", "", "Nowhere"},
      {"--headless --frames 1 --data-dir " + data, "DETONAUT_FONT_DIR=" + quote((dir / "nofonts").string()),
       "font"},
      {"--headless --frames 1 --scene Demo --data-dir " + data,
       "DETONAUT_ASSETS_DIR=" + quote((dir / "noassets").string()), "demo.tmj"},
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
  std::filesystem::copy_file(std::filesystem::path(DETONAUT_SOURCE_DIR) / "assets/demo/demo_art.txt",
                             assets / "demo/demo_art.txt");
  struct Case {
    std::string map;
    std::string mentions;
  };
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

// The local advertising provider can be made to fail, so the game's "no connection"
// messages can be seen: the campaign's rewarded advertisement reports it.
TEST(EndToEnd, AdvertisementsFailToLoadWhenSetOffline) {
  TempDir dir;
  const std::string args =
      "--headless --frames 90 --scene 'Stage 1-1' --seed 1 --data-dir " + quote((dir / "data").string());
  Outcome online = runProgram(dir, args);
  ASSERT_EQ(online.status, 0) << online.err;
  EXPECT_NE(online.err.find("Ad is loaded"), std::string::npos) << online.err;
  EXPECT_EQ(online.err.find("Faild to load"), std::string::npos) << online.err;
  for (const auto& [extra, env] : std::vector<std::pair<std::string, std::string>>{
           {" --ads-offline", ""}, {"", "DETONAUT_ADS_OFFLINE=1"}}) {
    Outcome offline = runProgram(dir, args + extra, env);
    ASSERT_EQ(offline.status, 0) << offline.err;
    EXPECT_NE(offline.err.find("Faild to load"), std::string::npos) << offline.err;
    EXPECT_EQ(offline.err.find("Ad is loaded"), std::string::npos) << offline.err;
  }
}

}  // namespace
