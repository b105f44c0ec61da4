// SPDX-License-Identifier: GPL-3.0-or-later
// The program's replay side: the viewer a recording plays in (its keys, its lines, where
// the shown game ends) and the menu's "watch the last game", which plays the recording in
// a second run of this program while this one waits.
#include <algorithm>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/ProcessSpawn.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlPlatform.h"

namespace engine::app {
namespace {
constexpr int kMaxViewerSpeed = 4;
}  // namespace

bool Application::pumpViewer() {
  std::vector<Key> pressed;
  if (!platform_->pumpViewerEvents(pressed)) closeRequested_ = true;
  for (Key k : pressed) viewerKey(k);
  return !closeRequested_;
}

void Application::viewerKey(Key key) {
  // Keypad digits, plus and minus have no names of their own.
  constexpr int kKeypadMinus = 86, kKeypadPlus = 87, kKeypad1 = 89, kKeypad4 = 92;
  const int code = static_cast<int>(key);
  switch (key) {
    case Key::Escape:
    case Key::Backspace:
    case Key::Q:
      closeRequested_ = true;
      return;
    case Key::Enter:
    case Key::KeypadEnter:
      if (replayOver()) closeRequested_ = true;
      return;
    case Key::Space:
    case Key::P:
      viewerPaused_ = !viewerPaused_;
      pacer_.reset();
      return;
    case Key::Period:
      if (viewerPaused_) viewerStep_ = true;
      return;
    case Key::F3:
      overlay_ = !overlay_;
      return;
    default:
      break;
  }
  int speed = viewerSpeed_;
  if (key >= Key::Num1 && key <= Key::Num4) speed = code - static_cast<int>(Key::Num1) + 1;
  if (code >= kKeypad1 && code <= kKeypad4) speed = code - kKeypad1 + 1;
  if (key == Key::Equals || code == kKeypadPlus || key == Key::Right) ++speed;
  if (key == Key::Minus || code == kKeypadMinus || key == Key::Left) --speed;
  viewerSpeed_ = std::clamp(speed, 1, kMaxViewerSpeed);
  pacer_.setSpeed(viewerSpeed_);
}

bool Application::replayOver() const {
  if (!replay_) return false;
  if (quitRequested()) return true;
  const long end = shown_ ? shown_->to : replay_->lastFrame();
  return Time::frameCount() >= end;
}

bool Application::unseen() const { return shown_ && Time::frameCount() < shown_->from; }

std::vector<std::string> Application::viewerLines() const {
  if (!replay_ || !platform_) return {};
  std::vector<std::string> lines;
  const long frame = static_cast<long>(Time::frameCount());
  if (unseen()) {
    const long percent = shown_->from > 0 ? frame * 100 / shown_->from : 100;
    lines.push_back("Finding the last game: " + std::to_string(percent) + "%   Escape leaves");
  } else if (replayOver()) {
    lines.push_back("Replay: the game ends here.   Escape leaves");
  } else if (viewerPaused_) {
    lines.push_back("Replay paused at frame " + std::to_string(frame) +
                    ".   Space plays, . steps a frame, Escape leaves");
  } else {
    lines.push_back("Replay " + std::to_string(viewerSpeed_) + "x.   Space pauses, 1-4 speed, Escape leaves");
  }
  if (diverged_) lines.push_back("This build no longer plays the recorded game the same way.");
  return lines;
}

std::string Application::answerWatch() {
  const long frame = static_cast<long>(Time::frameCount());
  if (replay_) {
    // The replayed menu hears what the recorded one heard, and no second replay starts.
    if (answeredFrame_ != frame) {
      answeredFrame_ = frame;
      answered_ = 0;
    }
    auto recorded = replay_->watchAnswer(frame, answered_++);
    return recorded ? *recorded : std::string("This is already a replay");
  }
  std::string answer;
  std::string path;
  if (!platform_) {
    answer = "Replays are watched in a window";
  } else if (recorder_.isOpen() && recorder_.writeError().empty() &&
             lastGame(recorder_.scenes(), config_.defaultScene, frame)) {
    path = recorder_.path();
  } else {
    Recording previous;
    std::error_code ec;
    if (!previousSession_.empty() && std::filesystem::exists(previousSession_, ec) &&
        previous.load(previousSession_.string(), nullptr) &&
        lastGame(previous.scenes(), config_.defaultScene, previous.lastFrame()))
      path = previousSession_.string();
    else
      answer = "No game to watch yet";
  }
  if (!path.empty()) watchPath_ = path;
  recorder_.watchAnswered(frame, answer);
  return answer;
}

void Application::watchChildReplay(const std::string& path) {
  const std::filesystem::path& self = ownProgramPath();
  if (self.empty()) {
    reportError("cannot start the replay: this program's own file is not known");
    return;
  }
  std::vector<std::string> args{self.string(), "--replay", path, "--last-game"};
  if (platform_->fullscreen()) args.push_back("--fullscreen");
  std::string error;
  std::optional<ChildProcess> child = ChildProcess::start(self, args, &error);
  if (!child) {
    reportError("cannot start the replay: " + error);
    return;
  }
  // The game here waits, frozen, while the replay has the screen: this run's recording
  // goes on from the same frame when the player is back.
  const bool open = platform_->awayUntil([&child] { return child->finished(); });
  if (!open) closeRequested_ = true;
}

}  // namespace engine::app
