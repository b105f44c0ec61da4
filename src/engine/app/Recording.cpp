// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/Recording.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptLines.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace engine::app {
namespace {

// Writes a played game to a text file frame by frame, and reads such a file back to inject the
// same input. The writer compares Input with what it last wrote and puts down the changes, as
// plain input script lines where the script format can carry them and as "#!" lines otherwise. The
// reader hands the whole text to InputScript, which sees "#!" lines as comments, and then reads
// the "#!" lines itself. The two sides must agree on the order of the header, the escapes and the
// number ranges, so a change to one needs the matching change to the other.
constexpr const char* kDirective = "#!";

std::string number(float v) {
  char buffer[32];
  // Nine digits bring every float back exactly.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

const char* upDown(bool down) { return down ? "down" : "up"; }

const char* actionName(PointerAction a) {
  switch (a) {
    case PointerAction::Down:
      return "down";
    case PointerAction::Up:
      return "up";
    case PointerAction::Move:
      break;
  }
  return "move";
}

// How a key's edges of one frame came about: both edges and held means it was let go
// and pressed again; both and not held, pressed and let go.
std::vector<bool> edgeSequence(bool down, bool up, bool held) {
  // true stands for a press and false for a release, in the order they are written.
  if (down && up) return held ? std::vector<bool>{false, true} : std::vector<bool>{true, false};
  if (down) return {true};
  if (up) return {false};
  return {};
}

// The key's name when an input script reads it back as this very key.
std::optional<std::string> scriptName(Key key) {
  std::string name = keyName(key);
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '#' || static_cast<unsigned char>(c) >= 0x7F)
      return std::nullopt;
  // Two keys could share a name; only the one the name leads back to may use it.
  if (keyFromName(name) != key) return std::nullopt;
  return name;
}

// Text an input script line carries unchanged.
bool scriptSafeText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Spaces may pass, leading ones too, because the script parser takes off just the one
    // separator after "text".
    return u >= 0x20 && u < 0x7F && c != '#';
  });
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One word of a "#!" line: an empty text is "%%", which no escape makes.
std::string word(std::string_view text) { return text.empty() ? std::string("%%") : percentEncode(text); }
std::optional<std::string> unword(std::string_view text) {
  // This test has to come before decoding: percentDecode refuses "%%" because two hex digits must
  // follow a percent sign.
  if (text == "%%") return std::string();
  return percentDecode(text);
}

}  // namespace

// The result holds no blanks, so it stays one word when a line is split. A space (0x20) becomes
// "%20" and byte 0xE9 becomes "%E9". The unsigned cast matters: with a signed char, bytes from
// 0x80 up would give a negative index into kHex.
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u > 0x20 && u < 0x7F && c != '%') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2 and 0 + 2 >= 2, so it is refused,
    // while "%41" has size 3 and gives 4 * 16 + 1 = 65, the letter A.
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// ---- writing -------------------------------------------------------------------------------

bool RecordingWriter::open(const std::string& path, std::string* error) {
  const std::string name = escapeBytes(path);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = "cannot write recording " + name + " (it is a folder)";
    return false;
  }
  // Cleared so that the message cannot quote the reason of some earlier, unrelated failure.
  errno = 0;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error)
      *error =
          "cannot write recording " + name + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return false;
  }
  path_ = path;
  error_.clear();
  scenes_.clear();
  // The mouse position and pad count of this moment are the baseline, so only later changes get
  // lines. The pad order starts empty instead, so pads already connected are written with the
  // first frame.
  mouse_ = Input::mousePosition();
  padsSeen_.clear();
  padOrder_.clear();
  pads_ = Input::padCount();
  return true;
}

void RecordingWriter::line(const std::string& text) {
  // After the first failure nothing more is written, so the file does not go on with a gap in the
  // middle.
  if (!out_.is_open() || !error_.empty()) return;
  out_ << text << '\n';
  dirty_ = true;
}

void RecordingWriter::flush() {
  if (!out_.is_open() || !dirty_) return;
  dirty_ = false;
  out_.flush();
  // A stream reports many failures only when its buffer is written out, so this is where a full
  // disk shows up. The first message is kept.
  if (!out_ && error_.empty()) error_ = "cannot write recording " + escapeBytes(path_) + " (write failed)";
}

void RecordingWriter::writeStart(const RecordingStart& start) {
  line("# Detonaut recording. Watch it with: detonaut --replay FILE");
  line("# Lines without \"#!\" are --input lines; \"#!\" lines carry what an input script cannot.");
  // This must be the first "#!" line and the seed and scene must come before "begin", or
  // Recording::parse refuses the file.
  line(std::string(kDirective) + " recording " + std::to_string(kRecordingVersion));
  line(std::string(kDirective) + " seed " + std::to_string(start.seed));
  line(std::string(kDirective) + " scene " + word(start.scene));
  line(std::string(kDirective) + " ads-offline " + (start.adsOffline ? "1" : "0"));
  // Keys and values are escaped one by one, so blanks inside them do not change the word count
  // that parse checks.
  for (const auto& [key, value] : start.store)
    line(std::string(kDirective) + " store " + word(key) + " " + word(value));
  line(std::string(kDirective) + " begin");
  flush();
}

// Tries the ways to interleave the pads' presses, keeping each pad's own order, until one gives
// the shared button's edges. Say pad 0 holds the button and lets go in the frame in which pad 1
// presses it. Release first makes the shared button go up and then down, two edges; press first
// keeps it held throughout, with no edge. The edges Input shows tell which of the two happened.
std::vector<std::pair<int, bool>> RecordingWriter::pressOrder(int button,
                                                              const std::vector<PadPresses>& presses,
                                                              const std::function<bool(int)>& present) const {
  // The shared button (any pad) has edges of its own, and they depend on how the pads'
  // presses interleaved: find an order that gives the edges this frame shows.
  const bool wantDown = Input::getButtonDown(button), wantUp = Input::getButtonUp(button);
  const bool wantHeld = Input::getButton(button);
  std::map<int, bool> start;
  // Pads that went away this frame are still in padsSeen_, because recordFrame erases them only
  // after the buttons. Their held buttons count toward the shared state at the start.
  for (const auto& [pad, seen] : padsSeen_) start[pad] = seen.held[button];
  std::vector<std::pair<int, bool>> order, found;
  // next[i] is how many changes of presses[i] are already in order; the search is complete once
  // order holds them all.
  std::vector<std::size_t> next(presses.size(), 0);
  std::function<bool()> search = [&]() -> bool {
    if (order.size() ==
        std::accumulate(presses.begin(), presses.end(), std::size_t{0},
                        [](std::size_t n, const PadPresses& p) { return n + p.changes.size(); })) {
      // Each complete order is played out on a fresh copy of the starting state, so a failed try
      // leaves nothing behind for the next.
      std::map<int, bool> held = start;
      auto any = [&held] {
        return std::any_of(held.begin(), held.end(), [](const auto& h) { return h.second; });
      };
      bool shared = any(), down = false, up = false;
      auto settle = [&] {
        const bool now = any();
        // Only a change of the "any pad holds it" state is an edge. A second pad pressing a button
        // that is already held adds none.
        if (now != shared) (now ? down : up) = true;
        shared = now;
      };
      for (const auto& [pad, press] : order) {
        held[pad] = press;
        settle();
      }
      // Pads that went away this frame let their buttons go after the rest (as a replay does).
      for (auto it = held.begin(); it != held.end();)
        it = present(it->first) ? std::next(it) : held.erase(it);
      settle();
      if (down == wantDown && up == wantUp && shared == wantHeld) {
        found = order;
        return true;
      }
      return false;
    }
    for (std::size_t i = 0; i < presses.size(); ++i) {
      if (next[i] == presses[i].changes.size()) continue;
      order.emplace_back(presses[i].pad, presses[i].changes[next[i]]);
      ++next[i];
      if (search()) return true;
      // Undoes the step before the next pad is tried at this place. Two pads with two changes each
      // give at most 6 orders.
      --next[i];
      order.pop_back();
    }
    return false;
  };
  if (search()) return found;
  // No order gives those edges (an unlikely mix of pads): each pad's own presses still hold.
  order.clear();
  for (const PadPresses& p : presses)
    for (bool press : p.changes) order.emplace_back(p.pad, press);
  return order;
}

// Call this once a frame, after Input has taken in the frame's events and before its edges are
// cleared. Within a frame the steps follow what a replay needs: buttons before the removal of
// pads, and pointer events before the hover check.
void RecordingWriter::recordFrame(long frame, const std::vector<bool>& focusChanges) {
  if (!out_.is_open()) return;
  const std::string f = std::to_string(frame);
  const std::string extra = std::string(kDirective) + " " + f + " ";
  for (bool gained : focusChanges) line(extra + "focus " + (gained ? "gained" : "lost"));

  // Counting starts at 1 because parse refuses key number 0.
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    const bool down = Input::getKeyDown(key), up = Input::getKeyUp(key);
    if (!down && !up) continue;
    const auto name = scriptName(key);
    for (bool press : edgeSequence(down, up, Input::getKey(key))) {
      if (name)
        line(f + " " + *name + " " + upDown(press));
      else
        line(extra + "key " + std::to_string(k) + " " + upDown(press));
    }
  }
  // Pads one at a time, so that a battle of several pads comes back pad by pad.
  const std::vector<int> ids = Input::padIds();
  auto present = [&ids](int pad) { return std::find(ids.begin(), ids.end(), pad) != ids.end(); };
  for (int b = 0; b < kPadButtonCount; ++b) {
    std::vector<PadPresses> presses;
    for (int pad : ids) {
      const bool held = Input::getPadButton(pad, b), pressed = Input::getPadButtonDown(pad, b);
      // The lookup also adds an entry for a pad not seen before, which pressOrder and the removal
      // loop below rely on.
      const bool was = padsSeen_[pad].held[b];
      // Let go (and maybe pressed again), pressed, or tapped: what makes these edges.
      PadPresses p{pad, {}};
      // The changes are worked out from the last recorded state. If it was held and is now pressed
      // and held, that gives release, press; was held, pressed and not held gives release, press,
      // release; not held before but pressed and let go gives press, release. Without the first
      // release, a press on a held button would make no edge in a replay.
      if (was && (pressed || !held)) p.changes.push_back(false);
      if (pressed) p.changes.push_back(true);
      if (pressed && !held) p.changes.push_back(false);
      if (!p.changes.empty()) presses.push_back(std::move(p));
    }
    if (presses.empty()) continue;
    const auto order = pressOrder(b, presses, present);
    // An input script takes pads 0 to 15, or none for -1. One pad outside that range sends all
    // presses of this button to "#!" lines, because a replay applies a frame's script lines before
    // its "#!" lines and a mix would lose the order just found.
    const bool numbered = std::all_of(presses.begin(), presses.end(),
                                      [](const PadPresses& p) { return p.pad >= -1 && p.pad <= 15; });
    for (const auto& [pad, press] : order) {
      padsSeen_[pad].held[b] = press;
      if (numbered)
        line(f + " button " + std::to_string(b) + " " + upDown(press) +
             (pad == -1 ? std::string() : " " + std::to_string(pad)));
      else
        line(extra + "padbutton " + std::to_string(pad) + " " + std::to_string(b) + " " + upDown(press));
    }
  }
  for (int pad : ids) {
    PadSeen& seen = padsSeen_[pad];
    for (int a = 0; a < kPadAxisCount; ++a) {
      const float v = Input::padAxis(pad, static_cast<PadAxis>(a));
      // An axis keeps its value until the next line, so a stick held still costs nothing in the
      // file.
      if (v == seen.axes[a]) continue;
      seen.axes[a] = v;
      line(extra + "axis " + std::to_string(a) + " " + number(v) + " " + std::to_string(pad));
    }
  }
  for (auto it = padsSeen_.begin(); it != padsSeen_.end();) {
    if (std::find(ids.begin(), ids.end(), it->first) != ids.end()) {
      ++it;
      continue;
    }
    // Written after the button lines, so a replay takes the pad away once its last presses are in.
    // Dropping the entry makes a pad that returns with the same id start afresh.
    line(extra + "padremoved " + std::to_string(it->first));
    it = padsSeen_.erase(it);
  }
  // The comparison covers the order as well as the set of pads. When the last pad goes the line is
  // just "padorder" with no numbers, which parse accepts.
  if (const std::vector<int>& order = Input::connectedPadIds(); order != padOrder_) {
    padOrder_ = order;
    std::string list;
    for (int pad : order) list += " " + std::to_string(pad);
    line(extra + "padorder" + list);
  }
  if (const int pads = Input::padCount(); pads != pads_) {
    pads_ = pads;
    line(extra + "pads " + std::to_string(pads));
  }
  for (const PointerInput& p : Input::pointerEvents()) {
    const std::string where = number(p.position.x) + " " + number(p.position.y) + " " + actionName(p.action);
    if (p.pointerId == Input::kMousePointerId) {
      line(f + " pointer " + where);
      // Remembering the position of each mouse event keeps the hover check below from writing the
      // same move again.
      mouse_ = p.position;
    } else {
      line(f + " finger " + std::to_string(p.pointerId) + " " + where);
    }
  }
  // A hover comes last: a replay moves the mouse after the frame's presses and releases.
  if (const Vec2 m = Input::mousePosition(); !(m == mouse_)) {
    mouse_ = m;
    line(extra + "mouse " + number(m.x) + " " + number(m.y));
  }
  // Button 0 is left out here, and parse accepts only 1 and 2.
  for (int b = 1; b < 3; ++b) {
    for (bool press :
         edgeSequence(Input::getMouseButtonDown(b), Input::getMouseButtonUp(b), Input::getMouseButton(b)))
      line(extra + "mousebutton " + std::to_string(b) + " " + upDown(press));
  }
  if (const Vec2 s = Input::mouseScrollDelta(); !(s == Vec2{}))
    line(extra + "scroll " + number(s.x) + " " + number(s.y));
  if (const std::string& text = Input::inputString(); !text.empty()) {
    // Other text is escaped, since a hash sign would cut a plain line short and a line break would
    // split it.
    if (scriptSafeText(text))
      line(f + " text " + text);
    else
      line(extra + "text " + word(text));
  }
  // Writing out after each frame means a killed game loses at most the frame in progress, and
  // Recording::load can drop a line cut short.
  flush();
}

void RecordingWriter::sceneLoaded(long frame, const std::string& name) {
  // The scene is remembered even when the file is closed or has failed; only the line is dropped
  // then.
  scenes_.push_back({frame, name});
  line(std::string(kDirective) + " " + std::to_string(frame) + " loaded " + word(name));
  flush();
}

void RecordingWriter::watchAnswered(long frame, const std::string& answer) {
  line(std::string(kDirective) + " " + std::to_string(frame) + " watch " + word(answer));
  flush();
}

void RecordingWriter::windowClosed(long frame) {
  line(std::string(kDirective) + " " + std::to_string(frame) + " closed");
  flush();
}

void RecordingWriter::finish(long lastFrame) {
  if (!out_.is_open()) return;
  line(std::string(kDirective) + " end " + std::to_string(lastFrame));
  flush();
  out_.close();
  // close can be the first call to report a failed write, so the stream is checked once more after
  // it. From here on recordFrame and line do nothing.
  if (out_.fail() && error_.empty())
    error_ = "cannot write recording " + escapeBytes(path_) + " (write failed)";
}

// ---- reading -------------------------------------------------------------------------------

bool Recording::load(const std::string& path, std::string* error) {
  const auto read = readScriptFile(path, "recording", kMaxScriptBytes, error);
  if (!read) return false;
  const std::string& text = *read;
  if (parse(text, path, error)) return true;
  // A game killed while a line was being written leaves that line cut short; what came
  // before it is still a game to watch.
  const auto lastBreak = text.rfind('\n');
  // Only a last line without its line break can be a cut one. If the file ends with a break, the
  // error lies in a whole line and the first message stands.
  if (text.empty() || text.back() == '\n' || lastBreak == std::string::npos) return false;
  std::string kept;
  // The second try reports into a string of its own, so if it fails too the caller still gets the
  // message about the full file.
  if (!parse(text.substr(0, lastBreak + 1), path, &kept)) return false;
  if (error) error->clear();
  return true;
}

// Reads the text twice: first as an input script, then for its "#!" lines, which pass through
// three stages: the version, the header up to "begin", and the frames up to "end". On failure the
// recording is left empty, not half filled.
bool Recording::parse(const std::string& text, const std::string& source, std::string* error) {
  *this = Recording{};
  // The input lines are an input script's, with its messages; "#!" lines are comments to it.
  if (!input_.parse(text, source, error)) return false;

  ScriptLines lines(text, source);
  std::string raw;
  bool versionSeen = false, seedSeen = false, sceneSeen = false, begun = false;
  auto bad = [&](const std::string& why) {
    if (error) *error = lines.message(why);
    *this = Recording{};
    return false;
  };
  while (lines.next(raw)) {
    // The mark must stand at the very start of the line; an indented one is a plain comment to
    // both passes.
    if (raw.rfind(kDirective, 0) != 0) continue;
    std::vector<std::string> w = splitWords(raw.substr(2));
    if (w.empty()) continue;
    // The version is checked before anything else is read, so a file in another format gets that
    // message and not one about an unknown line.
    if (!versionSeen) {
      long version = 0;
      if (w[0] != "recording" || w.size() != 2 || !toWholeNumber(w[1], version))
        return bad("not a Detonaut recording (its first \"#!\" line must be \"#! recording N\")");
      if (version != kRecordingVersion)
        return bad("recording format " + escapeBytes(w[1]) + " is not one this build plays (it plays " +
                   std::to_string(kRecordingVersion) + ")");
      versionSeen = true;
      continue;
    }
    const std::string& what = w[0];
    if (!begun) {
      if (what == "seed") {
        // The upper limit is the largest value of std::uint32_t, so the cast below changes
        // nothing.
        long seed = 0;
        if (w.size() != 2 || !toWholeNumber(w[1], seed) || seed < 0 || seed > 4294967295L)
          return bad("seed needs a whole number from 0 to 4294967295");
        start_.seed = static_cast<std::uint32_t>(seed);
        seedSeen = true;
      } else if (what == "scene") {
        auto scene = w.size() == 2 ? unword(w[1]) : std::nullopt;
        if (!scene || scene->empty()) return bad("scene needs a name");
        start_.scene = *scene;
        sceneSeen = true;
      } else if (what == "ads-offline") {
        if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return bad("ads-offline needs 0 or 1");
        start_.adsOffline = w[1] == "1";
      } else if (what == "store") {
        if (w.size() != 3) return bad("store needs a key and a value");
        auto key = unword(w[1]);
        auto value = unword(w[2]);
        if (!key || !value) return bad("bad %-escape in a stored record");
        // Keys are compared after decoding, so "A" and "%41" count as the same key.
        for (const auto& [k, v] : start_.store)
          if (k == *key) return bad("stored key " + quotedText(*key) + " appears twice");
        start_.store.emplace_back(std::move(*key), std::move(*value));
      } else if (what == "begin") {
        // Only the seed and the scene are required; without the other header lines their defaults
        // stay.
        if (!seedSeen) return bad("the recording names no seed before \"#! begin\"");
        if (!sceneSeen) return bad("the recording names no scene before \"#! begin\"");
        begun = true;
      } else {
        return bad("unknown line " + quotedText(what) + " before \"#! begin\"");
      }
      continue;
    }
    if (finished_) return bad("nothing may follow \"#! end\"");
    if (what == "end") {
      long last = 0;
      if (w.size() != 2 || !toWholeNumber(w[1], last) || last < 0) return bad("end needs a frame number");
      lastFrame_ = last;
      finished_ = true;
      continue;
    }
    long frame = 0;
    // Frame 0 is let through here because a scene may load, or the window close, before the first
    // frame. The check after those two kinds demands 1 or more for the rest.
    if (!toWholeNumber(what, frame) || frame < 0) return bad(quotedText(what) + " is not a frame number");
    if (w.size() < 2) return bad("nothing happens at frame " + what);
    const std::string& kind = w[1];
    std::vector<std::string> rest(w.begin() + 2, w.end());
    if (kind == "closed") {
      if (!rest.empty()) return bad("closed takes nothing more");
      closedAfter_ = frame;
      continue;
    }
    if (kind == "loaded") {
      auto name = rest.size() == 1 ? unword(rest[0]) : std::nullopt;
      if (!name || name->empty()) return bad("loaded needs a scene name");
      scenes_.push_back({frame, *name});
      continue;
    }
    if (frame < 1) return bad("input happens in frame 1 or later");
    if (kind == "watch") {
      auto answer = rest.size() == 1 ? unword(rest[0]) : std::nullopt;
      if (!answer) return bad("watch needs one %-escaped answer");
      // Several answers in one frame keep their file order, and watchAnswer finds them by that
      // index.
      answers_[frame].push_back(*answer);
      continue;
    }
    if (kind == "focus") {
      if (rest.size() != 1 || (rest[0] != "gained" && rest[0] != "lost"))
        return bad("focus is gained or lost");
      focus_[frame].push_back(rest[0] == "gained");
      continue;
    }
    Extra e;
    if (kind == "key" || kind == "mousebutton") {
      long id = 0;
      // limit is one past the highest number allowed, so mouse buttons run from 1 to 2.
      const long limit = kind == "key" ? kKeyCount : 3;
      if (rest.size() != 2 || !toWholeNumber(rest[0], id) || id < 1 || id >= limit ||
          !toUpDown(rest[1], e.down))
        return bad(kind + " needs a number (1-" + std::to_string(limit - 1) + ") and down or up");
      e.kind = kind == "key" ? Extra::Kind::Key : Extra::Kind::MouseButton;
      e.id = static_cast<int>(id);
    } else if (kind == "axis") {
      // Without a third word the axis belongs to pad -1, as with buttons in an input script.
      long id = 0, pad = -1;
      if ((rest.size() != 2 && rest.size() != 3) || !toWholeNumber(rest[0], id) || id < 0 ||
          id >= kPadAxisCount || !toFiniteNumber(rest[1], e.value) ||
          (rest.size() == 3 && !toWholeNumber(rest[2], pad)))
        return bad("axis needs a stick axis (0-3), a finite value and maybe a pad");
      e.kind = Extra::Kind::Axis;
      e.id = static_cast<int>(id);
      e.pad = static_cast<int>(pad);
    } else if (kind == "padbutton") {
      long pad = 0, button = 0;
      if (rest.size() != 3 || !toWholeNumber(rest[0], pad) || !toWholeNumber(rest[1], button) || button < 0 ||
          button >= kPadButtonCount || !toUpDown(rest[2], e.down))
        return bad("padbutton needs a pad, a button (0-" + std::to_string(kPadButtonCount - 1) +
                   ") and down or up");
      e.kind = Extra::Kind::PadButton;
      e.pad = static_cast<int>(pad);
      e.id = static_cast<int>(button);
    } else if (kind == "padorder" || kind == "padremoved") {
      for (const std::string& entry : rest) {
        long pad = 0;
        if (!toWholeNumber(entry, pad)) return bad(kind + " needs pad numbers");
        e.order.push_back(static_cast<int>(pad));
      }
      // apply takes the first entry of a padremoved without looking, so exactly one is required
      // here. For padorder an empty list is valid and means that no pad is connected.
      if (kind == "padremoved" && e.order.size() != 1) return bad("padremoved needs one pad");
      e.kind = kind == "padorder" ? Extra::Kind::PadOrder : Extra::Kind::PadRemoved;
    } else if (kind == "mouse" || kind == "scroll") {
      if (rest.size() != 2 || !toFiniteNumber(rest[0], e.position.x) ||
          !toFiniteNumber(rest[1], e.position.y))
        return bad(kind + " needs two finite numbers");
      e.kind = kind == "mouse" ? Extra::Kind::Mouse : Extra::Kind::Scroll;
    } else if (kind == "pads") {
      long count = 0;
      if (rest.size() != 1 || !toWholeNumber(rest[0], count) || count < 0 || count > 64)
        return bad("pads needs a count (0-64)");
      e.kind = Extra::Kind::Pads;
      e.id = static_cast<int>(count);
    } else if (kind == "text") {
      auto typed = rest.size() == 1 ? unword(rest[0]) : std::nullopt;
      if (!typed) return bad("text needs one %-escaped word");
      e.kind = Extra::Kind::Text;
      e.text = *typed;
    } else {
      return bad("unknown recorded input " + quotedText(kind));
    }
    // Extras of one frame stay in file order, which is the order apply injects them in.
    extras_[frame].push_back(std::move(e));
  }
  if (!versionSeen) return bad("not a Detonaut recording (no \"#! recording N\" line)");
  if (!begun) return bad("the recording has no \"#! begin\" line");
  // Without an "end" line, as after a killed game, the length is the highest frame that holds
  // input, a focus change, an answer or a scene load. With the last input at 120 and a scene
  // loaded at 130, lastFrame_ becomes 130.
  if (!finished_) {
    long last = input_.lastFrame();
    if (!focus_.empty()) last = std::max(last, focus_.rbegin()->first);
    if (!extras_.empty()) last = std::max(last, extras_.rbegin()->first);
    if (!answers_.empty()) last = std::max(last, answers_.rbegin()->first);
    for (const SceneMark& s : scenes_) last = std::max(last, s.frame);
    lastFrame_ = last;
  }
  return true;
}

std::vector<bool> Recording::focusChanges(long frame) const {
  auto it = focus_.find(frame);
  return it == focus_.end() ? std::vector<bool>{} : it->second;
}

std::optional<std::string> Recording::watchAnswer(long frame, std::size_t index) const {
  auto it = answers_.find(frame);
  if (it == answers_.end() || index >= it->second.size()) return std::nullopt;
  return it->second[index];
}

// Script lines go in first and the extras after them, whatever their order in the file; the writer
// relies on this when it picks a line form. Focus changes and watch answers are not injected here:
// the caller asks for them through focusChanges and watchAnswer.
void Recording::apply(long frame) const {
  input_.apply(frame);
  auto it = extras_.find(frame);
  if (it == extras_.end()) return;
  for (const Extra& e : it->second) {
    switch (e.kind) {
      case Extra::Kind::Key:
        Input::injectKey(static_cast<Key>(e.id), e.down);
        break;
      case Extra::Kind::Axis:
        Input::injectPadAxis(static_cast<PadAxis>(e.id), e.value, e.pad);
        break;
      case Extra::Kind::PadButton:
        Input::injectPadButton(e.id, e.down, e.pad);
        break;
      case Extra::Kind::PadRemoved:
        Input::removePad(e.order.front());
        break;
      case Extra::Kind::PadOrder: {
        // The ids are copied first, so the loop does not walk a list that setPadConnected may
        // change. All pads are taken off and then connected in the recorded order, since adding
        // only the missing ones would not reorder the rest.
        const std::vector<int> now = Input::connectedPadIds();
        for (int pad : now) Input::setPadConnected(pad, false);
        for (int pad : e.order) Input::setPadConnected(pad, true);
        break;
      }
      case Extra::Kind::Mouse:
        Input::injectMouseMove(e.position);
        break;
      case Extra::Kind::Scroll:
        Input::injectScroll(e.position);
        break;
      case Extra::Kind::MouseButton:
        Input::injectMouseButton(e.id, e.down);
        break;
      case Extra::Kind::Pads:
        Input::setPadCount(e.id);
        break;
      case Extra::Kind::Text:
        Input::injectText(e.text);
        break;
    }
  }
}

// Finds the last stretch outside the menu. With menu at 1, A at 50, B at 200, menu at 400, C at
// 450, menu at 700, the span is 450 to 700; without the final menu it would run to lastFrame.
std::optional<GameSpan> lastGame(const std::vector<SceneMark>& scenes, const std::string& menuScene,
                                 long lastFrame) {
  std::optional<std::size_t> entry;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].name == menuScene) continue;
    // Only a scene that follows the menu, or opens the list, starts a game. B after A continues
    // the same one, so entry stays at A.
    if (i == 0 || scenes[i - 1].name == menuScene) entry = i;
  }
  if (!entry) return std::nullopt;
  GameSpan span{scenes[*entry].frame, lastFrame};
  for (std::size_t j = *entry + 1; j < scenes.size(); ++j) {
    if (scenes[j].name == menuScene) {
      span.to = scenes[j].frame;
      break;
    }
  }
  // A game whose scene loaded on the final frame has nothing to show. An earlier game is not
  // offered in its place.
  if (span.to <= span.from) return std::nullopt;
  return span;
}

}  // namespace engine::app
