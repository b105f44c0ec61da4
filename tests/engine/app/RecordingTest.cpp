// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings: every kind of input a frame can hold comes back exactly, the stored
// records come back byte for byte, bad files are named with their line, and the last
// game of a session is found.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Recording.h"
#include "engine/input/Input.h"
#include "support/TempDir.h"

namespace {
using namespace engine;
using namespace engine::app;
using test_support::TempDir;

// Everything game code can read from Input in one frame.
struct InputSnapshot {
  std::vector<int> keys;  // held, down, up for every key, as bits
  bool anyKeyDown = false;
  // The buttons as read without naming a pad; perPad holds them pad by pad.
  std::vector<int> buttons;
  std::vector<float> axes;
  std::vector<int> padIds, connected;
  // One string for each entry of padIds, in the same order.
  std::vector<std::string> perPad;
  int pads = 0;
  // Touches and pointer events are kept as text, in the order Input gives them, so a changed order
  // counts as a difference.
  std::vector<std::string> touches;
  Vec2 mouse;
  std::vector<int> mouseButtons;
  Vec2 scroll;
  std::vector<std::string> pointerEvents;
  std::string text;
  // The comparison covers every field, so a new one joins it by itself, but it means something
  // only once snapshot() fills it.
  bool operator==(const InputSnapshot&) const = default;
};

// std::to_string writes six decimals, so positions kept as text compare to that precision. The
// mouse, the scroll and the axes in the snapshot stay numbers.
std::string describe(Vec2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

// Reads the current frame through Input's getters and changes nothing. It has to be called after
// the frame's input has arrived and before the next beginFrame.
InputSnapshot snapshot() {
  InputSnapshot s;
  // Key number 0 is left out; a recording refuses it as well, as the bad files below show.
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    // Held is 1, pressed in this frame 2 and let go in this frame 4, so a key just pressed and
    // still held gives 3. The shifts bind tighter than the bars, so no brackets are needed.
    s.keys.push_back(Input::getKey(key) | Input::getKeyDown(key) << 1 | Input::getKeyUp(key) << 2);
  }
  s.anyKeyDown = Input::anyKeyDown();
  for (int b = 0; b < kPadButtonCount; ++b)
    s.buttons.push_back(Input::getButton(b) | Input::getButtonDown(b) << 1 | Input::getButtonUp(b) << 2);
  for (int a = 0; a < kPadAxisCount; ++a) s.axes.push_back(Input::padAxis(static_cast<PadAxis>(a)));
  s.pads = Input::padCount();
  s.padIds = Input::padIds();
  s.connected = Input::connectedPadIds();
  // Walks the ids stored just above, so padIds has to be filled first.
  for (int pad : s.padIds) {
    std::string state = std::to_string(pad) + ":";
    for (int b = 0; b < kPadButtonCount; ++b)
      state += std::to_string(Input::getPadButton(pad, b) | Input::getPadButtonDown(pad, b) << 1);
    for (int a = 0; a < kPadAxisCount; ++a)
      state += "," + std::to_string(Input::padAxis(pad, static_cast<PadAxis>(a)));
    s.perPad.push_back(state);
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::getTouch(i);
    s.touches.push_back(std::to_string(t.fingerId) + "@" + describe(t.position) + "+" +
                        describe(t.deltaPosition) + "#" + std::to_string(static_cast<int>(t.phase)));
  }
  s.mouse = Input::mousePosition();
  for (int b = 0; b < 3; ++b)
    s.mouseButtons.push_back(Input::getMouseButton(b) | Input::getMouseButtonDown(b) << 1 |
                             Input::getMouseButtonUp(b) << 2);
  s.scroll = Input::mouseScrollDelta();
  for (const PointerInput& p : Input::pointerEvents())
    s.pointerEvents.push_back(std::to_string(p.pointerId) + "@" + describe(p.position) + "#" +
                              std::to_string(static_cast<int>(p.action)));
  s.text = Input::inputString();
  return s;
}

// Input is static and shared by all tests in the program, so it is cleared on both sides of each
// one. GoogleTest makes a new fixture for every test, so each has a TempDir object of its own.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  TempDir dir;
};

// Plays six made-up frames into Input while a writer records them, keeping a snapshot of each. It
// then clears Input, plays the file back and compares frame by frame, so anything the recording
// loses shows up at the frame where it went missing.
TEST_F(RecordingTest, EveryInputOfAFrameComesBackAsItWas) {
  const Key shift = static_cast<Key>(225);  // "Left Shift": a name with a space no script can hold
  // What a player did, frame by frame: edges inside one frame, fingers, the pad, the
  // wheel, a hover after a release, text a script line cannot carry.
  const std::vector<std::function<void()>> frames = {
      [] {
        Input::injectKey(Key::Right, true);
        Input::injectPointer(0, {100.25f, 200.5f}, PointerAction::Down);
        Input::injectText("a#b");
      },
      [&] {
        Input::injectPointer(0, {110.125f, 205.0f}, PointerAction::Move);
        // Two players' pads, the later one plugged in first, and one an input line
        // cannot number.
        Input::setPadConnected(7, true);
        Input::setPadConnected(3, true);
        Input::setPadConnected(70, true);
        Input::injectPadButton(0, true, 3);
        Input::injectPadButton(0, true, 7);
        Input::injectPadButton(12, true, 70);
        Input::injectPadAxis(PadAxis::LeftY, -0.75f, 3);
        Input::injectPadAxis(PadAxis::LeftX, 0.5f, 7);
        Input::injectKey(shift, true);
        Input::setPadCount(3);
      },
      [] {
        Input::injectKey(Key::Right, false);  // let go and pressed again
        Input::injectKey(Key::Right, true);
        Input::injectPointer(2, {300.0f, 300.0f}, PointerAction::Down);
        Input::injectPadButton(0, false, 3);
        Input::injectPadButton(1, true, 7);  // a tap
        Input::injectPadButton(1, false, 7);
        Input::injectPadButton(0, false, 7);  // let go and pressed again
        Input::injectPadButton(0, true, 7);
      },
      [&] {
        Input::injectPointer(0, {120.0f, 210.0f}, PointerAction::Up);
        Input::injectMouseMove({400.0f, 401.5f});
        Input::injectScroll({0.0f, 1.0f});
        Input::injectMouseButton(1, true);
        Input::injectKey(Key::Space, true);  // a tap: pressed and let go
        Input::injectKey(Key::Space, false);
        // The two escaped bytes are one UTF-8 character, and the space at the end would be lost if
        // the reader trimmed its lines.
        Input::injectText("h\xC3\xA9llo ");
        Input::injectKey(shift, false);
      },
      [] {
        Input::injectPointer(2, {310.0f, 290.0f}, PointerAction::Move);
        Input::injectPointer(2, {311.0f, 289.0f}, PointerAction::Up);
        Input::injectMouseButton(1, false);
        Input::injectPadAxis(PadAxis::LeftY, 0.0f, 3);
        // Neither 1/3 nor 719.9 has an exact binary form, so the file must hold enough digits to
        // give back the very same float.
        Input::injectMouseMove({1.0f / 3.0f, 719.9f});
        Input::removePad(7);  // unplugged with a button held
        Input::setPadCount(2);
      },
      [] {},
  };
  // One list per frame, read by the same index as frames, so the two must stay equally long. In
  // the third frame the window loses focus and gains it again, and both changes must come back in
  // that order.
  const std::vector<std::vector<bool>> focus = {{}, {}, {false, true}, {}, {}, {}};

  std::vector<InputSnapshot> played;
  {
    // The inner block destroys the writer before the file is read back.
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(file("game.rec"), nullptr));
    // The start has to be written before any frame, because a file whose opening lines lack the
    // seed, the scene or the begin line does not load.
    writer.writeStart({7, "Stage 1-1", false, {}});
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The order matters: beginFrame clears the last frame's edges, then the input arrives, and
      // only then can recordFrame and the snapshot see it. recordFrame is given just the number
      // and the focus changes, so the input itself comes from Input.
      Input::beginFrame();
      frames[i]();
      // Frames count from 1, so index 0 is frame 1. A recording refuses input in frame 0.
      writer.recordFrame(static_cast<long>(i + 1), focus[i]);
      played.push_back(snapshot());
    }
    writer.finish(static_cast<long>(frames.size()));
    EXPECT_EQ(writer.writeError(), "");
  }

  // Playback has to begin from the same empty state as the recorded run, or keys still held from
  // it would hide a loss.
  Input::reset();
  Recording recording;
  std::string error;
  ASSERT_TRUE(recording.load(file("game.rec"), &error)) << error;
  // The sixth frame held no input, so its number can only be known from the end that finish wrote.
  EXPECT_EQ(recording.lastFrame(), 6);
  EXPECT_TRUE(recording.finished());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const long frame = static_cast<long>(i + 1);
    Input::beginFrame();
    EXPECT_EQ(recording.focusChanges(frame), focus[i]) << "frame " << frame;
    recording.apply(frame);
    EXPECT_TRUE(snapshot() == played[i]) << "frame " << frame;
  }

  // The plain lines are an input script's own: given to --input they press the same keys.
  InputScript script;
  ASSERT_TRUE(script.load(file("game.rec"), &error)) << error;
  Input::reset();
  Input::beginFrame();
  // Space was pressed and let go within frame 4, and the press must still be seen.
  script.apply(4);
  EXPECT_TRUE(Input::getKeyDown(Key::Space));
}

// Writes a start with awkward stored records and a few events, then reads everything back through
// the recording's getters. The seed is the largest a 32-bit number holds.
TEST_F(RecordingTest, TheStoredRecordsComeBackByteForByte) {
  RecordingStart start;
  start.seed = 4294967295u;
  start.scene = "Stage 1-1";
  start.adsOffline = true;
  std::string everyByte;
  // All 256 byte values, among them the zero byte, the line feed and the percent sign, which a
  // text file of lines cannot hold as they are.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The keys are awkward too: one is empty and one holds a line break. An empty value must come
  // back as a record that is there and empty.
  start.store = {{"", "empty key"},
                 {"SAVE", R"({"music":true,"name":"a b%c"})"},
                 {"empty", ""},
                 {"single/player1.unreadable", everyByte},
                 {"two\nlines", "%%"}};
  {
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(file("start.rec"), nullptr));
    writer.writeStart(start);
    writer.sceneLoaded(0, "Stage 1-1");
    // Two answers fall in the same frame, so they are told apart by their order: index 0 and index
    // 1 in the checks below.
    writer.watchAnswered(3, "No game to watch yet");
    writer.watchAnswered(3, "");
    writer.sceneLoaded(9, "Stage 1-2");
    writer.windowClosed(9);
    // No end line: the game was still running (or crashed) when the file was read.
  }
  Recording recording;
  std::string error;
  ASSERT_TRUE(recording.load(file("start.rec"), &error)) << error;
  EXPECT_EQ(recording.start().seed, start.seed);
  EXPECT_EQ(recording.start().scene, start.scene);
  EXPECT_TRUE(recording.start().adsOffline);
  EXPECT_EQ(recording.start().store, start.store);
  ASSERT_EQ(recording.scenes().size(), 2u);
  EXPECT_EQ(recording.scenes()[1].frame, 9);
  EXPECT_EQ(recording.scenes()[1].name, "Stage 1-2");
  EXPECT_EQ(recording.watchAnswer(3, 0), "No game to watch yet");
  EXPECT_EQ(recording.watchAnswer(3, 1), "");
  // Past the last answer there is none, which differs from the empty answer at index 1.
  EXPECT_EQ(recording.watchAnswer(3, 2), std::nullopt);
  EXPECT_EQ(recording.closedAfter(), 9);
  EXPECT_FALSE(recording.finished());
  // With no end line, the last frame is the highest one that the written lines mention, here 9.
  EXPECT_EQ(recording.lastFrame(), 9);
}

// Writes each row to a file and expects load to refuse it with a one-line message holding the
// given piece. Most pieces begin with the line number, which pins the error to its place.
TEST_F(RecordingTest, BadFilesAreNamedWithTheirLine) {
  const std::string head = "#! recording 1\n#! seed 7\n#! scene Stage%201-1\n#! begin\n";
  struct Case {
    std::string text;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"", "not a Detonaut recording"},
      {"10 Space down\n", "not a Detonaut recording"},
      {"#! seed 7\n", ":1: not a Detonaut recording"},
      {"#! recording 2\n", "format 2 is not one this build plays"},
      {"#! recording 1\n#! scene A\n#! begin\n", ":3: the recording names no seed"},
      {"#! recording 1\n#! seed 7\n#! begin\n", ":3: the recording names no scene"},
      {"#! recording 1\n#! seed -1\n", ":2: seed needs"},
      {"#! recording 1\n#! seed 4294967296\n", ":2: seed needs"},
      {"#! recording 1\n#! store a%4 b\n", ":2: bad %-escape"},
      {"#! recording 1\n#! store a b\n#! store a c\n", ":3: stored key \"a\" appears twice"},
      {"#! recording 1\n#! colour red\n", ":2: unknown line \"colour\""},
      {"#! recording 1\n#! seed 7\n#! scene A\n", "no \"#! begin\" line"},
      {head + "5 Nokey down\n", ":5: unknown key \"Nokey\""},
      {head + "#! 5 focus away\n", ":5: focus is gained or lost"},
      {head + "#! 5 axis 9 1\n", ":5: axis needs"},
      {head + "#! 5 mouse nan 1\n", ":5: mouse needs two finite numbers"},
      {head + "#! 5 key 0 down\n", ":5: key needs a number"},
      {head + "#! 5 juggle\n", ":5: unknown recorded input \"juggle\""},
      {head + "#! 5 closed twice\n", ":5: closed takes nothing more"},
      {head + "#! 0 focus lost\n", ":5: input happens in frame 1 or later"},
      {head + "#! x loaded A\n", ":5: \"x\" is not a frame number"},
      {head + "#! end 10\n#! 11 focus lost\n", ":6: nothing may follow"},
  };
  for (const Case& c : cases) {
    // The same file is emptied and written again for each row. The stream is a temporary, closed
    // at the end of the statement, so load sees the whole text.
    std::ofstream(file("bad.rec"), std::ios::trunc) << c.text;
    Recording recording;
    std::string error;
    EXPECT_FALSE(recording.load(file("bad.rec"), &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << "\n" << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  Recording recording;
  std::string error;
  EXPECT_FALSE(recording.load(dir.path().string(), &error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
  EXPECT_FALSE(recording.load(file("missing.rec"), &error));
  EXPECT_NE(error.find("cannot read recording"), std::string::npos) << error;
}

TEST_F(RecordingTest, AGameKilledMidLineKeepsTheFramesBeforeIt) {
  const std::string head = "#! recording 1\n#! seed 7\n#! scene A\n#! begin\n12 Space down\n";
  std::ofstream(file("cut.rec")) << head << "#! 40 axi";  // the kill came here
  Recording recording;
  std::string error;
  ASSERT_TRUE(recording.load(file("cut.rec"), &error)) << error;
  EXPECT_EQ(recording.lastFrame(), 12);
  // A bad line that is whole is still an error.
  std::ofstream(file("bad.rec")) << head << "#! 40 axis 1 x\n";
  EXPECT_FALSE(recording.load(file("bad.rec"), &error));
  EXPECT_NE(error.find(":6: axis needs"), std::string::npos) << error;
}

// One bad escape spoils the whole text: "ab%" gives nothing, not "ab". An escape is bad when fewer
// than two hex digits follow the sign.
TEST(PercentEncoding, BadEscapesReadAsNothing) {
  for (const char* bad : {"%", "%4", "%G0", "a%zz", "ab%"})
    EXPECT_EQ(percentDecode(bad), std::nullopt) << bad;
  // The space must be encoded because spaces separate the words of a recording's line, and the
  // percent sign because it begins an escape itself.
  EXPECT_EQ(percentEncode("a b%"), "a%20b%25");
  EXPECT_EQ(percentDecode("a%20b%25"), "a b%");
}

// A game runs from the frame that leaves the menu to the frame that loads it again, however many
// levels lie between.
TEST(LastGame, IsTheLastTripFromTheMenuAndBack) {
  struct Case {
    const char* what;
    std::vector<SceneMark> scenes;
    long lastFrame;
    // The first and last frame of the game, or nothing when there is none to find.
    std::optional<std::pair<long, long>> span;
  };
  // In the row with two games, the menu at 300 ends the first and 350 starts the second, giving
  // 350 to 700. A game with no return to the menu ends at the last frame, so one loaded at 100
  // gives 100 to 640, but nothing when the last frame is also 100.
  const std::vector<Case> cases = {
      {"never left the menu", {{0, "MenuGame"}}, 500, std::nullopt},
      {"one game", {{0, "MenuGame"}, {100, "Stage 1-1"}, {900, "MenuGame"}}, 1000, std::pair{100L, 900L}},
      {"levels in a row are one game",
       {{0, "MenuGame"}, {100, "Stage 1-1"}, {400, "Stage 1-2"}, {900, "MenuGame"}},
       1000,
       std::pair{100L, 900L}},
      {"the later of two games",
       {{0, "MenuGame"}, {100, "Survival"}, {300, "MenuGame"}, {350, "Stage 2-1"}, {700, "MenuGame"}},
       800,
       std::pair{350L, 700L}},
      {"a game still running", {{0, "MenuGame"}, {100, "Stage 1-1"}}, 640, std::pair{100L, 640L}},
      {"started in a level", {{0, "Stage 1-1"}, {200, "Stage 1-2"}}, 300, std::pair{0L, 300L}},
      {"a game of no frames yet", {{0, "MenuGame"}, {100, "Stage 1-1"}}, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    auto span = lastGame(c.scenes, "MenuGame", c.lastFrame);
    // Stops the test on a mismatch, so the expected span below is read only when there is one.
    ASSERT_EQ(span.has_value(), c.span.has_value()) << c.what;
    if (span) {
      EXPECT_EQ(span->from, c.span->first) << c.what;
      EXPECT_EQ(span->to, c.span->second) << c.what;
    }
  }
}

// A replay takes its scene, seed and input from the file, so flags that would set them again are
// refused. --record may go with --seed, and --replay with --headless and --trace.
TEST(RecordFlags, SetTheirOptionsAndRefuseWhatARecordingAlreadySays) {
  auto record = parseCommandLine({"--record", "r.rec", "--seed", "3"}, "1");
  ASSERT_EQ(record.action, ParseResult::Action::Run) << record.text;
  EXPECT_EQ(record.options.recordFile, "r.rec");
  auto replay = parseCommandLine({"--replay=r.rec", "--last-game", "--headless", "--trace", "t"}, "1");
  ASSERT_EQ(replay.action, ParseResult::Action::Run) << replay.text;
  EXPECT_EQ(replay.options.replayFile, "r.rec");
  EXPECT_TRUE(replay.options.lastGame);

  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each message names the flag at fault, so a row looks for that part alone.
  const std::vector<Case> cases = {
      {{"--replay", "r.rec", "--scene", "Stage 1-1"}, "leave out --scene"},
      {{"--replay", "r.rec", "--seed", "1"}, "leave out --seed"},
      {{"--replay", "r.rec", "--input", "in.txt"}, "leave out --input"},
      {{"--replay", "r.rec", "--record", "again.rec"}, "cannot also --record"},
      {{"--last-game"}, "--last-game needs --replay"},
      {{"--record"}, "--record needs a value"},
      {{"--replay="}, "--replay needs a non-empty value"},
  };
  for (const Case& c : cases) {
    auto r = parseCommandLine(c.args, "1");
    EXPECT_EQ(r.action, ParseResult::Action::Fail) << c.mentions;
    EXPECT_NE(r.text.find(c.mentions), std::string::npos) << r.text;
  }
  // The help test in the command-line tests does not list these three flags, so they are looked
  // for here.
  auto help = parseCommandLine({"--help"}, "1");
  for (const char* flag : {"--record", "--replay", "--last-game"})
    EXPECT_NE(help.text.find(flag), std::string::npos) << flag;
}

}  // namespace
