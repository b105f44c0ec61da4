// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of a statistics bar's counters, clocks and labels a toast would cover: the toast in
// its first place (the top of the side pop-up column) against every drawn piece of the bar.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"

namespace test_support {

inline bool overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// The first toast's rectangle in `column` (the "Side PopUp Panel"), `height` tall.
inline engine::UiRect firstToastOf(engine::GameObject& column, float height = 56.0f) {
  const engine::UiRect c = column.getComponent<engine::UiPlacement>()->worldRect();
  return {c.x, c.y + c.height - 10.0f - height, c.width, height};
}

/// The names of the pieces under `bar` (labels with text, pictures) that `toast` covers.
inline std::vector<std::string> piecesCovered(const engine::UiRect& toast, engine::GameObject& bar) {
  std::vector<std::string> covered;
  for (auto* label : bar.getComponentsInChildren<engine::Label>(false)) {
    if (label->text.empty()) continue;
    if (overlaps(toast, label->gameObject().getComponent<engine::UiPlacement>()->worldRect()))
      covered.push_back(label->gameObject().parent()->name + "/" + label->gameObject().name);
  }
  for (auto* image : bar.getComponentsInChildren<engine::UiImage>(false)) {
    if (&image->gameObject() == &bar || !image->sprite) continue;
    if (overlaps(toast, image->gameObject().getComponent<engine::UiPlacement>()->worldRect()))
      covered.push_back(image->gameObject().parent()->name + "/" + image->gameObject().name);
  }
  return covered;
}

}  // namespace test_support
