// SPDX-License-Identifier: GPL-3.0-or-later
// The panels the main menu opens over its column (save slots, options, passwords, the
// shop, level select), or the notice of one not built yet.
#include <string>

#include "engine/ads/Advertising.h"
#include "engine/core/Trace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/PanelNavigator.h"

namespace game {

namespace {

// Opens a panel over the menu's column and tells whether one covers it. Each Set method hands its
// panel, trace name and notice to openPanel(), which shows the notice if the reference is empty
// and otherwise switches the on-screen controller off and the panel on. isPanelOpen() keeps no
// flag but asks for the active state in the hierarchy, so a panel under an inactive parent does
// not count as open.
bool shown(const engine::ObjectRef& ref) {
  auto* o = ref.get();
  return o && o->activeInHierarchy();
}

}  // namespace

void MainMenu::SetSave() { openPanel(savePanel, "SetSave", "Save slots are not built yet"); }

void MainMenu::SetOptions() { openPanel(options, "SetOptions", "Options are not built yet"); }

void MainMenu::SetPassword() { openPanel(password, "SetPassword", "Passwords are not built yet"); }

void MainMenu::SetShop() { openPanel(shop, "SetShop", "The shop is not built yet"); }

void MainMenu::SetLevels() { openPanel(levels, "SetLevels", "Level select is not built yet"); }

void MainMenu::openPanel(engine::ObjectRef& panel, const char* screenName, const std::string& notice) {
  // Called before the panel is looked up, so it covers the notice as well.
  panelOpening();
  engine::GameObject* o = panel.get();
  if (!o) {
    MenuNotice::show(notice);
    return;
  }
  SetActiveToScreenController(false);
  o->setActive(true);
  // Focus moves into the panel; one without a Selectable leaves the selection unchanged.
  if (auto* first = o->getComponentInChildren<engine::Selectable>())
    engine::EventSystem::current().setSelected(first);
  engine::Trace::event("menu_screen", {{"screen", screenName}});
}

bool MainMenu::isPanelOpen() const {
  for (const engine::ObjectRef* p : {&savePanel, &options, &password, &shop, &levels, &quit, &TCP_IP_Server,
                                     &TCP_IP_Client, &BlueTooth_Server, &BlueTooth_Client})
    if (shown(*p)) return true;
  // Panels outside the list above and a showing advertisement cover the menu too.
  return PanelNavigator::anyOpen() || engine::ads::Advertising::isShowing();
}

}  // namespace game
