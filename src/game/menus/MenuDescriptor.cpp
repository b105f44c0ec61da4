/*
 * Turns a row's text into a MenuRow and back, splitting at each '|' and then checking the first
 * field and the field count. Text that fits no kind gives nullopt, not a partial row.
 */
#include "game/menus/MenuDescriptor.h"

namespace game {

std::vector<std::string> splitMenuFields(std::string_view s) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = s.find('|', start);
    // Empty fields are kept, and an empty text gives one empty field, so parseMenuRow() can read
    // fields[0] unchecked.
    fields.emplace_back(
        s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return fields;
}

std::optional<MenuRow> parseMenuRow(std::string_view descriptor) {
  const auto fields = splitMenuFields(descriptor);
  const std::string& kind = fields[0];
  if (kind == "Button") {
    // The label may be empty but the action may not: "Button||SetShop" passes, "Button|Shop|" does
    // not.
    if (fields.size() != 3 || fields[2].empty()) return std::nullopt;
    return MenuRow{MenuRowKind::Button, fields[1], fields[2]};
  }
  if (kind == "Text") {
    if (fields.size() != 2) return std::nullopt;
    return MenuRow{MenuRowKind::Text, fields[1], {}};
  }
  if (kind == "Separator" && fields.size() == 1) return MenuRow{MenuRowKind::Separator, {}, {}};
  return std::nullopt;
}

std::string menuRowText(const MenuRow& row) {
  switch (row.kind) {
    case MenuRowKind::Button:
      return "Button|" + row.label + "|" + row.action;
    case MenuRowKind::Text:
      return "Text|" + row.label;
    case MenuRowKind::Separator:
      return "Separator";
  }
  return {};
}

}  // namespace game
