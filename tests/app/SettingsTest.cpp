// SPDX-License-Identifier: GPL-3.0-or-later
// The settings a desktop player expects, played through the real program: the sound, the
// keys and pads, the window, and a menu that answers the first press.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/store/Preferences.h"
#include "game/persistence/Save.h"
#include "support/RunProgram.h"
#include "support/ScopedStore.h"
#include "support/TempDir.h"
#include "support/VirtualDisplay.h"

namespace {

using test_support::TempDir;

std::vector<nlohmann::json> traceOf(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(nlohmann::json::parse(line, nullptr, false));
  return events;
}

/// A headless run with `script` as its --input, its data in `dir`/data; its trace.
std::vector<nlohmann::json> play(const TempDir& dir, const std::string& script, int frames,
                                 const std::string& scene = "") {
  std::ofstream(dir / "script.txt") << script;
  std::string args = "--headless --seed 1 --frames " + std::to_string(frames) + " --data-dir " +
                     test_support::shellQuote((dir / "data").string()) + " --input " +
                     test_support::shellQuote((dir / "script.txt").string()) + " --trace " +
                     test_support::shellQuote((dir / "t.jsonl").string());
  if (!scene.empty()) args += " --scene " + test_support::shellQuote(scene);
  const test_support::ProgramOutcome r = test_support::runDetonaut(dir.path(), args);
  EXPECT_EQ(r.status, 0) << r.err;
  return traceOf(dir / "t.jsonl");
}

/// The events called `name`, in order.
std::vector<nlohmann::json> eventsOf(const std::vector<nlohmann::json>& trace, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& e : trace)
    if (e.is_object() && e.value("event", "") == name) out.push_back(e);
  return out;
}

std::optional<nlohmann::json> firstEvent(const std::vector<nlohmann::json>& trace, const std::string& name,
                                         long fromFrame = 0) {
  for (const auto& e : eventsOf(trace, name))
    if (e.value("frame", 0L) >= fromFrame) return e;
  return std::nullopt;
}

/// One key pressed at `frame` and let go on the next.
std::string tap(int frame, const std::string& key) {
  return std::to_string(frame) + " " + key + " down\n" + std::to_string(frame + 1) + " " + key + " up\n";
}

/// From the main menu (its heroes at home) into the options panel by the keys alone.
std::string toOptions(int from) {
  return tap(from, "Down") + tap(from + 10, "Down") + tap(from + 20, "Down") + tap(from + 40, "Space");
}

// ---- sound ----------------------------------------------------------------------------------

TEST(SettingsSound, MuteAndBothVolumesSurviveARestart) {
  TempDir dir;
  // M mutes on the main menu; in the options, the music goes down two steps (Down, Down
  // reaches its "+", Left its "-") and the effects down one (Right, Right, Right: past the
  // music's "+" to the effects' "-").
  std::string script = tap(150, "M") + toOptions(200) + tap(300, "Down") + tap(310, "Down") +
                       tap(320, "Left") + tap(330, "Enter") + tap(340, "Enter") + tap(350, "Right") +
                       tap(360, "Right") + tap(370, "Enter");
  const auto first = play(dir, script, 420);
  // A fresh install plays at full volume, unmuted, which the trace does not repeat.
  EXPECT_TRUE(eventsOf(first, "sound_settings").empty());
  ASSERT_FALSE(eventsOf(first, "sound_muted").empty());
  const auto volumes = eventsOf(first, "sound_volume");
  ASSERT_EQ(volumes.size(), 3u);
  EXPECT_EQ(volumes[1]["group"], "music");
  EXPECT_EQ(volumes[1]["volume"], 80);
  EXPECT_EQ(volumes[2]["group"], "effects");
  EXPECT_EQ(volumes[2]["volume"], 90);

  // The next start hears what the last one left.
  const auto second = play(dir, "", 5);
  const auto restarted = eventsOf(second, "sound_settings");
  ASSERT_EQ(restarted.size(), 1u);
  EXPECT_EQ(restarted[0]["music"], 80);
  EXPECT_EQ(restarted[0]["effects"], 90);
  EXPECT_EQ(restarted[0]["muted"], true);
  test_support::ScopedStore store((dir / "data").string());
  const game::OptionsSave stored = game::Save::getOptionsSave();
  EXPECT_EQ(stored.musicVolume, 80);
  EXPECT_EQ(stored.effectsVolume, 90);
  EXPECT_TRUE(stored.muted);
}

TEST(SettingsSound, TheMuteKeyWorksInALevelAndNotInThePasswordField) {
  TempDir dir;
  // In "Stage 1-1" after the intro: M mutes, M unmutes.
  const auto level = play(dir, tap(300, "M") + tap(320, "M"), 340, "Stage 1-1");
  const auto muted = eventsOf(level, "sound_muted");
  ASSERT_EQ(muted.size(), 2u);
  EXPECT_EQ(muted[0]["muted"], true);
  EXPECT_EQ(muted[1]["muted"], false);

  // The password panel (third row) takes M as a letter.
  TempDir typing;
  const auto menu =
      play(typing, tap(200, "Down") + tap(210, "Down") + tap(230, "Space") + tap(280, "M"), 320);
  ASSERT_TRUE(firstEvent(menu, "menu_screen", 230));
  EXPECT_TRUE(eventsOf(menu, "sound_muted").empty());
}

// ---- keys and pads --------------------------------------------------------------------------

/// Options, then "Controls" (the third row down), by the keys alone.
std::string toControls(int from) {
  return toOptions(from) + tap(from + 100, "Down") + tap(from + 110, "Down") + tap(from + 120, "Down") +
         tap(from + 140, "Enter");
}

TEST(SettingsKeys, ABombKeyBoundByTheKeysAlonePlantsInStage1_1) {
  TempDir dir;
  // The controls open on the campaign's hero; five rows down is its bomb key. B takes it;
  // Escape, Escape back to the menu; Up, Up, Up to SinglePlayer, and Campaign.
  std::string script = toControls(200) + tap(400, "Down") + tap(410, "Down") + tap(420, "Down") +
                       tap(430, "Down") + tap(440, "Down") + tap(450, "Enter") + tap(460, "B") +
                       tap(480, "Escape") + tap(500, "Escape") + tap(520, "Up") + tap(530, "Up") +
                       tap(540, "Up") + tap(550, "Space") + tap(850, "Enter") +
                       // In the level: any key ends the intro, Space plants nothing now, B does.
                       "scene Stage 1-1\n" + tap(20, "Right") + tap(60, "Space") + tap(100, "B");
  const auto trace = play(dir, script, 1100);
  const auto bound = firstEvent(trace, "key_bound");
  ASSERT_TRUE(bound);
  EXPECT_EQ((*bound)["place"], "Campaign");
  EXPECT_EQ((*bound)["action"], "Bomb");
  EXPECT_EQ((*bound)["key"], "B");
  long loaded = -1;
  for (const auto& e : eventsOf(trace, "scene_loaded"))
    if (e["name"] == "Stage 1-1") {
      loaded = e["frame"];
      break;
    }
  ASSERT_GT(loaded, 0) << "the campaign started";
  const auto planted = firstEvent(trace, "bomb_planted", loaded);
  ASSERT_TRUE(planted);
  EXPECT_EQ((*planted)["frame"].get<long>(), loaded + 100) << "planted by B, not by Space";
}

TEST(SettingsKeys, AKeyOfAnotherBattlePlaceIsRefusedAndTheOldOneStays) {
  TempDir dir;
  // Right to "Battle P1", Right to "Battle P2", Enter; down to its bomb key; Space (player
  // 1's bomb) is refused, Escape keeps Right Shift.
  std::string script = toControls(200) + tap(400, "Right") + tap(410, "Right") + tap(420, "Enter") +
                       tap(430, "Down") + tap(440, "Down") + tap(450, "Down") + tap(460, "Down") +
                       tap(470, "Down") + tap(480, "Enter") + tap(490, "Space") + tap(500, "Escape");
  const auto trace = play(dir, script, 560);
  const auto refused = firstEvent(trace, "key_refused");
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["place"], "Battle P2");
  EXPECT_EQ((*refused)["reason"], "Space is P1's Bomb already");
  EXPECT_TRUE(eventsOf(trace, "key_bound").empty());
  test_support::ScopedStore store((dir / "data").string());
  EXPECT_EQ(game::Save::getOptionsSave().bindings.battle[1].bomb[0],
            static_cast<int>(engine::Key::RightShift));
}

// ---- a menu that answers the first press -----------------------------------------------------

TEST(SettingsMenu, AChoiceDuringTheHeroesWalkIsTakenOnTheNewScreenAtOnce) {
  TempDir dir;
  // SinglePlayer, then Enter while the heroes walk: the single-player screen is there at
  // once and its first row, Campaign, is chosen by that same Enter.
  const auto trace = play(dir, tap(200, "Space") + tap(215, "Enter"), 260);
  const auto skipped = firstEvent(trace, "menu_transition_skipped");
  ASSERT_TRUE(skipped);
  EXPECT_EQ((*skipped)["frame"], 215);
  EXPECT_EQ((*skipped)["screen"], "SetSingle");
  const auto level = firstEvent(trace, "scene_loaded", 1);
  ASSERT_TRUE(level);
  EXPECT_EQ((*level)["name"], "Stage 1-1");
  EXPECT_EQ((*level)["frame"], 215) << "one press, no second one";
}

TEST(SettingsMenu, BackDuringTheHeroesWalkLeavesTheNewScreenAtOnce) {
  TempDir dir;
  // MultiPlayer, then Escape while the heroes walk: the multiplayer screen comes and its
  // Back is taken, so the heroes walk back to the main screen without another key.
  const auto trace = play(dir, tap(200, "Down") + tap(210, "Space") + tap(225, "Escape"), 600);
  const auto skipped = firstEvent(trace, "menu_transition_skipped");
  ASSERT_TRUE(skipped);
  EXPECT_EQ((*skipped)["screen"], "SetMulti");
  const auto back = firstEvent(trace, "menu_screen", 226);
  ASSERT_TRUE(back) << "the walk back plays";
  EXPECT_EQ((*back)["screen"], "SetMainMenu");
}

TEST(SettingsMenu, AClickDuringTheHeroesWalkPressesTheButtonUnderIt) {
  TempDir dir;
  // "Campaign" is the single-player screen's second row, under the pointer at (640, 455).
  const auto trace = play(
      dir, tap(200, "Space") + "214 pointer 640 455 move\n215 pointer 640 455 down\n216 pointer 640 455 up\n",
      260);
  const auto level = firstEvent(trace, "scene_loaded", 1);
  ASSERT_TRUE(level);
  EXPECT_EQ((*level)["name"], "Stage 1-1");
  EXPECT_EQ((*level)["frame"], 215);
}

// ---- the window -----------------------------------------------------------------------------

struct Opened {
  /// "WIDTHxHEIGHT+X+Y" as the display saw the window while the program ran; empty when
  /// no window showed.
  std::string geometry;
  /// What the program left under "WINDOW" when it ended.
  std::string stored;
};

/// The program in a window on `display` for a few seconds, its data in `dir`/data.
Opened openWindow(const TempDir& dir, const test_support::VirtualDisplay& display) {
  using test_support::shellQuote;
  const std::string on = "DISPLAY=" + display.display();
  const std::string cmd =
      "env SDL_AUDIODRIVER=dummy " + on + " " + shellQuote(DETONAUT_BINARY) + " --frames 180 --data-dir " +
      shellQuote((dir / "data").string()) + " >" + shellQuote((dir / "out.txt").string()) +
      " 2>&1 & pid=$!; " + "for i in $(seq 1 200); do env " + on +
      " xwininfo -root -tree 2>/dev/null | grep '\"Detonaut\"' >" +
      shellQuote((dir / "window.txt").string()) + " && break; sleep 0.05; done; wait $pid";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << test_support::slurpFile(dir / "out.txt");
  Opened opened;
  // xwininfo's line: 0x200002 "Detonaut": ("detonaut" "detonaut")  1600x900+100+50  +100+50
  std::istringstream line(test_support::slurpFile(dir / "window.txt"));
  for (std::string word; line >> word;)
    if (word.find('x') != std::string::npos && word.find('+') != std::string::npos && std::isdigit(word[0])) {
      opened.geometry = word;
      break;
    }
  test_support::ScopedStore store((dir / "data").string());
  opened.stored = engine::store::Preferences::instance().getString("WINDOW", "");
  return opened;
}

void storeWindow(const TempDir& dir, const std::string& record) {
  test_support::ScopedStore store((dir / "data").string());
  ASSERT_TRUE(engine::store::Preferences::instance().setString("WINDOW", record));
}

TEST(SettingsWindow, TheFirstWindowIsTheLargestWholeMultipleOfTheGameThatFitsTheScreen) {
  struct Case {
    const char* screen;
    const char* geometry;
  };
  for (const Case& c : {Case{"1920x1080x24", "1280x720+320+180"}, Case{"1280x720x24", "640x360+320+180"}}) {
    TempDir dir;
    test_support::VirtualDisplay display(c.screen);
    ASSERT_FALSE(display.display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
    const Opened opened = openWindow(dir, display);
    EXPECT_EQ(opened.geometry, c.geometry) << c.screen;
  }
}

TEST(SettingsWindow, TheWindowOpensWhereAndAsLargeAsItWasLeft) {
  TempDir dir;
  test_support::VirtualDisplay display("1920x1080x24");
  ASSERT_FALSE(display.display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  storeWindow(dir, R"({"x":100,"y":50,"width":1600,"height":900,"fullscreen":false})");
  const Opened opened = openWindow(dir, display);
  EXPECT_EQ(opened.geometry, "1600x900+100+50");
  EXPECT_EQ(opened.stored, R"({"x":100,"y":50,"width":1600,"height":900,"fullscreen":false})")
      << "and left there again";

  // Full screen comes back full screen, and keeps the window's own place for later.
  storeWindow(dir, R"({"x":100,"y":50,"width":1600,"height":900,"fullscreen":true})");
  EXPECT_EQ(openWindow(dir, display).stored,
            R"({"x":100,"y":50,"width":1600,"height":900,"fullscreen":true})");
}

TEST(SettingsWindow, AWindowLeftOffTheScreensOrTooLargeComesBackOnTheScreen) {
  TempDir dir;
  test_support::VirtualDisplay display("1280x720x24");
  ASSERT_FALSE(display.display().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  // Left on a larger screen, beyond this one's right edge.
  storeWindow(dir, R"({"x":2500,"y":40,"width":1600,"height":900,"fullscreen":false})");
  EXPECT_EQ(openWindow(dir, display).geometry, "1280x720+0+0") << "as large as the screen, centred on it";
  storeWindow(dir, R"({"x":-4000,"y":40,"width":800,"height":450,"fullscreen":false})");
  EXPECT_EQ(openWindow(dir, display).geometry, "800x450+240+135");
}

}  // namespace
