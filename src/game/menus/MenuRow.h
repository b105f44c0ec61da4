// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of a menu screen: a button that runs its action, a text row that cannot be
// selected, or a separator.
#include <optional>
#include <string>
#include <utility>

#include "game/menus/MenuAction.h"

namespace game {

enum class MenuRowKind { Button, Text, Separator };

struct MenuRow {
  MenuRowKind kind = MenuRowKind::Text;
  /// The button's label or the text row's text.
  std::string label;
  /// The action a button runs; nothing for the other kinds.
  std::optional<MenuAction> action;

  static MenuRow button(std::string label, MenuAction action) {
    return {MenuRowKind::Button, std::move(label), action};
  }
  static MenuRow text(std::string text = {}) { return {MenuRowKind::Text, std::move(text), std::nullopt}; }
  static MenuRow separator() { return {MenuRowKind::Separator, {}, std::nullopt}; }

  bool operator==(const MenuRow&) const = default;
};

}  // namespace game
