// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recorded games (--record) and their playback (--replay).
//
// A recording is an --input script with more in it: every line an input script
// reads means the same here, and what a script cannot say sits on lines that
// begin with "#!", which a script takes for comments. So a recording can also be
// given to --input (it then replays the keys, buttons, pointers and text).
//
//   # Detonaut recording ...
//   #! recording 1                 format version, the first "#!" line
//   #! seed 7                      the random generator's seed
//   #! scene Stage%201-1           the first scene
//   #! ads-offline 0               whether advertisements failed to load
//   #! store single%2Fplayer1 ...  every stored key and value the game started from
//   #! begin                       the frames follow
//   12 Right down                  input lines, as in an input script
//   #! 30 focus lost               the window lost (or gained) focus
//   #! 31 key 225 down             a key whose name a script cannot spell
//   #! 40 axis 1 -0.75 3           pad 3's stick moved (0 left x, 1 left y, 2 right x,
//                                  3 right y)
//   #! 40 padbutton 70 0 down      a button of a pad an input line cannot number
//   #! 40 padorder 3 70            the connected pads, in the order they came
//   #! 40 padremoved 3             a pad went away
//   #! 41 mouse 320 200            the mouse moved with no button held
//   #! 42 scroll 0 1               the wheel turned
//   #! 43 mousebutton 1 down       the right (1) or middle (2) button
//   #! 44 pads 1                   game pads connected
//   #! 45 text h%C3%A9             typed text a script line cannot hold
//   #! 46 watch %%                 the menu asked to watch the last game: the answer
//   #! 300 loaded Stage%201-2      a scene loaded at the end of that frame (a check)
//   #! 713 closed                  the window was closed after that frame
//   #! end 713                     the last frame of the game
//
// Names and values are written with every byte outside '!'..'~', and '%', as %XX
// (an empty one as "%%"), so any stored record comes back byte for byte.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace engine::app {

inline constexpr int kRecordingVersion = 1;

/// What a game started from.
struct RecordingStart {
  std::uint32_t seed = 0;
  std::string scene;
  bool adsOffline = false;
  /// Every stored key and value, as stored.
  std::vector<std::pair<std::string, std::string>> store;
};

/// A scene that loaded at the end of `frame` (0: the first scene, before any frame).
struct SceneMark {
  long frame = 0;
  std::string name;
};

/// The frames of one game inside a recording: play left the menu at the end of frame
/// `from` and came back (or the recording ended) at the end of frame `to`.
struct GameSpan {
  long from = 0;
  long to = 0;
};

/// `text` with every byte outside '!'..'~', and '%', written as %XX.
std::string percentEncode(std::string_view text);
/// The bytes of percentEncode's text; nothing when `text` holds a bad escape.
std::optional<std::string> percentDecode(std::string_view text);

/// Writes a recording as the game runs. Lines of a frame are flushed with the frame,
/// so a recording survives a crash or a kill up to its last frame.
class RecordingWriter {
 public:
  /// Starts `path` (truncating it). False, with one line in `error`, when it cannot.
  bool open(const std::string& path, std::string* error);
  bool isOpen() const { return out_.is_open(); }
  const std::string& path() const { return path_; }

  /// The header: seed, first scene, advertisement setting and the stored records.
  void writeStart(const RecordingStart& start);
  /// The input of `frame` as Input holds it now (after the frame's events were
  /// injected), with the window's focus changes of the frame in order.
  void recordFrame(long frame, const std::vector<bool>& focusChanges);
  /// A scene loaded at the end of `frame`.
  void sceneLoaded(long frame, const std::string& name);
  /// The program's answer, during `frame`, to the menu's wish to watch the last game.
  void watchAnswered(long frame, const std::string& answer);
  /// The window was closed after `frame`, the last frame the game ran.
  void windowClosed(long frame);
  /// Writes the end line and closes. Safe to repeat.
  void finish(long lastFrame);

  /// Empty while every line reached the file; else one line saying why not.
  const std::string& writeError() const { return error_; }
  const std::vector<SceneMark>& scenes() const { return scenes_; }

 private:
  struct PadPresses {
    int pad = -1;
    std::vector<bool> changes;  // in the order they came
  };
  void line(const std::string& text);
  void flush();
  /// The pads' presses of `button` in an order that gives the frame's edges of the shared
  /// button; `present` says which pads are still there.
  std::vector<std::pair<int, bool>> pressOrder(int button, const std::vector<PadPresses>& presses,
                                               const std::function<bool(int)>& present) const;

  std::ofstream out_;
  std::string path_;
  std::string error_;
  std::vector<SceneMark> scenes_;
  // What a replay's Input will hold after the frames written so far.
  struct PadSeen {
    bool held[kPadButtonCount] = {};
    float axes[kPadAxisCount] = {};
  };
  Vec2 mouse_;
  std::map<int, PadSeen> padsSeen_;
  std::vector<int> padOrder_;
  int pads_ = 0;
  bool dirty_ = false;
};

/// A recording read back.
class Recording {
 public:
  /// Reads a recording file. False with one line in `error` (naming the file and the
  /// line) when the file cannot be read or is not a recording this build can play.
  bool load(const std::string& path, std::string* error);
  bool parse(const std::string& text, const std::string& source, std::string* error);

  const RecordingStart& start() const { return start_; }
  /// The last frame of the game: the end line, or for a recording cut short (a crash,
  /// a game still running) the last frame it speaks of.
  long lastFrame() const { return lastFrame_; }
  /// Whether the recording has its end line.
  bool finished() const { return finished_; }
  /// The frame after which the player closed the window, if that is how the game ended.
  std::optional<long> closedAfter() const { return closedAfter_; }
  const std::vector<SceneMark>& scenes() const { return scenes_; }

  /// The window's focus changes of `frame`, in order (true: gained).
  std::vector<bool> focusChanges(long frame) const;
  /// Injects the input of `frame` into Input.
  void apply(long frame) const;
  /// The `index`-th answer the recorded program gave during `frame` to the wish to watch
  /// the last game (nothing when it gave none).
  std::optional<std::string> watchAnswer(long frame, std::size_t index) const;

 private:
  struct Extra {
    enum class Kind { Key, Axis, PadButton, PadOrder, PadRemoved, Mouse, Scroll, MouseButton, Pads, Text };
    Kind kind = Kind::Key;
    int id = 0;
    int pad = -1;
    std::vector<int> order;
    bool down = false;
    float value = 0.0f;
    Vec2 position;
    std::string text;
  };
  RecordingStart start_;
  InputScript input_;
  std::map<long, std::vector<bool>> focus_;
  std::map<long, std::vector<std::string>> answers_;
  std::map<long, std::vector<Extra>> extras_;
  std::vector<SceneMark> scenes_;
  long lastFrame_ = 0;
  bool finished_ = false;
  std::optional<long> closedAfter_;
};

/// The last game of `scenes`: the last time play went from `menuScene` (or from the
/// start) into another scene, until the menu loaded again or `lastFrame`. Nothing when
/// play never left the menu.
std::optional<GameSpan> lastGame(const std::vector<SceneMark>& scenes, const std::string& menuScene,
                                 long lastFrame);

}  // namespace engine::app
