// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ArenaBot.h"

namespace test_support {

// Turns the keys wanted now into key changes, true for down. Arrows are reported only when their
// state changes, while bomb and remote keys are taps: pressed now, released at the start of the
// next call. Planting twice running gives Space down, then Space up and down.
std::vector<std::pair<engine::Key, bool>> BotKeyboard::press(const BotKeys& keys) {
  std::vector<std::pair<engine::Key, bool>> out;
  for (engine::Key k : release_) out.emplace_back(k, false);
  release_.clear();
  auto arrow = [&](bool& held, bool want, engine::Key k) {
    if (held == want) return;
    held = want;
    out.emplace_back(k, want);
  };
  arrow(up_, keys.up, engine::Key::Up);
  arrow(down_, keys.down, engine::Key::Down);
  arrow(left_, keys.left, engine::Key::Left);
  arrow(right_, keys.right, engine::Key::Right);
  for (auto [want, k] : {std::pair{keys.plant, engine::Key::Space}, std::pair{keys.fire, engine::Key::Z}}) {
    if (!want) continue;
    out.emplace_back(k, true);
    release_.push_back(k);
  }
  return out;
}

}  // namespace test_support
