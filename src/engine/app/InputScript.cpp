// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/InputScript.h"

#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptLines.h"

namespace engine::app {
namespace {

// Turns lines of script text into lists of inputs keyed by frame number, then feeds the list for a
// given frame to Input. Parsing keeps one map for the program's own frames and one for each named
// scene, and an input line goes to the section chosen by the last scene line above it. The apply
// methods only look up and inject, so a parsed script can be played many times. A malformed line
// empties both maps, so half a script is not left ready to play.
bool toAction(const std::string& s, PointerAction& out) {
  if (s == "down")
    out = PointerAction::Down;
  else if (s == "up")
    out = PointerAction::Up;
  else if (s == "move")
    out = PointerAction::Move;
  else
    return false;
  return true;
}

}  // namespace

bool InputScript::load(const std::string& path, std::string* error) {
  // A file that cannot be read stops here, before parse, so inputs loaded earlier stay in place;
  // one that is read but malformed clears them.
  const auto text = readScriptFile(path, "input script", kMaxScriptBytes, error);
  return text && parse(*text, path, error);
}

bool InputScript::parse(const std::string& text, const std::string& source, std::string* error) {
  events_.clear();
  sceneEvents_.clear();
  Frames* section = &events_;
  ScriptLines lines(text, source);
  std::string line;
  auto bad = [&](const std::string& why) {
    if (error) *error = lines.message(why);
    events_.clear();
    sceneEvents_.clear();
    return false;
  };
  while (lines.next(line)) {
    // The cut applies to the whole line, typed text included: "5 text a#b" types "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, what;
    if (!(words >> frameText)) continue;  // blank
    if (frameText == "scene") {
      std::string name;
      std::getline(words, name);
      const auto first = name.find_first_not_of(' ');
      const auto last = name.find_last_not_of(' ');
      name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
      // Naming a scene a second time adds to its earlier section. The pointer stays good while
      // other scenes are inserted, because a std::map does not move its elements.
      section = name.empty() ? &events_ : &sceneEvents_[name];
      continue;
    }
    long frame = 0;
    if (!toWholeNumber(frameText, frame) || frame < 1)
      return bad(quotedText(frameText) + " is not a frame number (1 or more)");
    if (!(words >> what)) return bad("nothing to do at frame " + escapeBytes(frameText));
    ScriptedInput in;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (what == "text") {
      in.kind = ScriptedInput::Kind::Text;
      // The frame word is known to be a number by now, so the first match is the command itself.
      // One space after it is a separator and further ones are typed: "5 text  hi" gives " hi".
      auto at = line.find("text");
      in.text = line.substr(at + 4);
      if (!in.text.empty() && in.text.front() == ' ') in.text.erase(0, 1);
    } else if (what == "pointer" || what == "finger") {
      in.kind = ScriptedInput::Kind::Pointer;
      std::size_t k = 0;
      if (what == "finger") {
        long id = 0;
        if (rest.empty() || !toWholeNumber(rest[0], id) || id < 0)
          return bad("finger needs an id: FRAME finger ID X Y ACTION");
        in.id = static_cast<int>(id);
        k = 1;
      }
      if (rest.size() != k + 3) return bad(what + " needs X Y and down, move or up");
      if (!toFiniteNumber(rest[k], in.position.x) || !toFiniteNumber(rest[k + 1], in.position.y))
        return bad("bad pointer position " + quotedText(rest[k] + " " + rest[k + 1]) +
                   " (X and Y are finite numbers in screen units)");
      if (!toAction(rest[k + 2], in.action)) return bad(quotedText(rest[k + 2]) + " is not down, move or up");
    } else if (what == "button") {
      in.kind = ScriptedInput::Kind::Button;
      long b = 0;
      if ((rest.size() != 2 && rest.size() != 3) || !toWholeNumber(rest[0], b) || b < 0 ||
          b >= kPadButtonCount)
        return bad("button needs a number 0-" + std::to_string(kPadButtonCount - 1) +
                   ", down or up, and maybe a pad number");
      in.id = static_cast<int>(b);
      if (!toUpDown(rest[1], in.down)) return bad(quotedText(rest[1]) + " is not down or up");
      // Without a third word pad stays -1. Writing -1 out is refused, so leaving the number off is
      // the one way to mean the script's own pad.
      if (rest.size() == 3) {
        long pad = 0;
        if (!toWholeNumber(rest[2], pad) || pad < 0 || pad > 15)
          return bad(quotedText(rest[2]) + " is not a pad 0-15");
        in.pad = static_cast<int>(pad);
      }
    } else {
      in.kind = ScriptedInput::Kind::Key;
      auto key = keyFromName(what);
      if (!key) return bad("unknown key " + quotedText(what));
      in.key = *key;
      if (rest.size() != 1 || !toUpDown(rest[0], in.down))
        return bad("key " + escapeBytes(what) + " needs down or up");
    }
    (*section)[frame].push_back(in);
  }
  return true;
}

void InputScript::apply(long frame) const {
  if (auto it = events_.find(frame); it != events_.end()) inject(it->second);
}

void InputScript::applyInScene(const std::string& scene, long frameInScene) const {
  const auto section = sceneEvents_.find(scene);
  if (section == sceneEvents_.end()) return;
  if (auto it = section->second.find(frameInScene); it != section->second.end()) inject(it->second);
}

void InputScript::inject(const std::vector<ScriptedInput>& inputs) {
  for (const ScriptedInput& in : inputs) {
    switch (in.kind) {
      case ScriptedInput::Kind::Key:
        Input::injectKey(in.key, in.down);
        break;
      case ScriptedInput::Kind::Pointer:
        Input::injectPointer(in.id, in.position, in.action);
        break;
      case ScriptedInput::Kind::Button:
        Input::injectPadButton(in.id, in.down, in.pad);
        break;
      case ScriptedInput::Kind::Text:
        Input::injectText(in.text);
        break;
    }
  }
}

// Scene inputs count once here, however often their scene loads.
std::size_t InputScript::size() const {
  std::size_t n = 0;
  for (auto& [f, v] : events_) n += v.size();
  for (auto& [name, frames] : sceneEvents_)
    for (auto& [f, v] : frames) n += v.size();
  return n;
}

}  // namespace engine::app
