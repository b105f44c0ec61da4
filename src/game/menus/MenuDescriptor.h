#pragma once
// One row of a menu screen, written as text: "Button|<label>|<action>" (a
// button that runs the named action), "Text|<text>" (a row that cannot be
// selected) or "Separator".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class MenuRowKind { Button, Text, Separator };

struct MenuRow {
  MenuRowKind kind = MenuRowKind::Text;
  /// The button's label or the text row's text.
  std::string label;
  /// The action a button runs; empty for the other kinds.
  std::string action;

  bool operator==(const MenuRow&) const = default;
};

/// Reads one descriptor. Nothing for text that is none of the three forms (an
/// unknown kind, a button without an action), so a mistyped row is left out
/// rather than shown.
std::optional<MenuRow> parseMenuRow(std::string_view descriptor);

/// The descriptor text of a row (the inverse of parseMenuRow).
std::string menuRowText(const MenuRow& row);

/// The text of `s` cut at every "|".
std::vector<std::string> splitMenuFields(std::string_view s);

}  // namespace game
