// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scripted input for --input: what a player would do, frame by frame.
//
//   # comment
//   120 Space down          key by name (Space, Left, Enter, Escape, F3, A..Z, ...)
//   125 Space up
//   200 pointer 640 360 down   the mouse / finger 0 in screen units: 1280 x 720 whatever
//                              the window, origin bottom-left, y up; finite numbers only
//   205 pointer 700 360 move
//   210 pointer 700 360 up
//   300 finger 2 100 100 down  another finger
//   400 button 0 down       game-pad button by the game's number
//   410 button 12 down 1    ... of pad 1 (each player of a local battle holds a pad);
//                           without a number the button is the script's own pad's
//   500 text hello          typed text (the rest of the line)
//
//   scene Stage 1-1         the lines after this count frames from the scene's load:
//   60 Right down             frame 1 is the first frame the scene runs (each time it
//                             loads); "scene" alone goes back to the program's frames
//
// Frame numbers are those of the trace: the first frame is 1. Lines need not be in
// order; lines of one frame apply in file order. Scene frames suit what a player does
// once a level is on screen, however long the way there took (another device joining).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace engine::app {

struct ScriptedInput {
  enum class Kind { Key, Pointer, Button, Text };
  Kind kind = Kind::Key;
  Key key = Key::Unknown;
  int id = 0;    // pointer id or pad button
  int pad = -1;  // the pad of a button; -1 for the script's own
  Vec2 position;
  PointerAction action = PointerAction::Down;
  bool down = true;
  std::string text;
};

class InputScript {
 public:
  /// Reads a script file. False with `error` (one line naming the file and line) when
  /// the file cannot be read or a line is malformed.
  bool load(const std::string& path, std::string* error);
  /// Parses script text; `source` names it in messages.
  bool parse(const std::string& text, const std::string& source, std::string* error);

  /// Injects every input of `frame` into Input.
  void apply(long frame) const;
  /// Injects every input of frame `frameInScene` of the section for `scene`.
  void applyInScene(const std::string& scene, long frameInScene) const;
  /// Number of scripted inputs.
  std::size_t size() const;
  /// The last frame that has input (0 when empty).
  long lastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }

 private:
  using Frames = std::map<long, std::vector<ScriptedInput>>;
  static void inject(const std::vector<ScriptedInput>& inputs);
  Frames events_;
  std::map<std::string, Frames> sceneEvents_;
};

}  // namespace engine::app
