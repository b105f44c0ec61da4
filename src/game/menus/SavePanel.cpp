// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/SavePanel.h"

#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "game/menus/MainMenu.h"
#include "game/persistence/Save.h"
#include "game/persistence/SaveKeys.h"
#include "game/persistence/Session.h"

namespace game {

// Fills three save-slot rows from stored records and turns a button press into a host key.
// refresh() derives each slot's key, reads the level behind it, and sets the label and clear
// button from that one text. checkout() puts the chosen key into the shared Session, then hands
// over to the main menu. Slots count from 1 and each lookup subtracts 1, so callers must pass 1 to
// 3.
std::string SavePanel::slotKey(std::int32_t slot, std::int32_t playerNumber) {
  return SaveKeys::playerKey(SaveKeys::MULTI_SLOTS[static_cast<std::size_t>(slot - 1)], playerNumber);
}

std::string SavePanel::getLevelFromSave(const std::string& key) {
  const PlayerData record = Save::getSave(key);
  if (!record.playedLevel.empty() && record.playedLevel != "Stage 1-1") return record.playedLevel;
  return kEmpty;
}

engine::Label* SavePanel::labelOf(std::int32_t slot) const {
  const std::array<const engine::ComponentRef<engine::Label>*, 3> labels{&save1_txt, &save2_txt, &save3_txt};
  return labels[static_cast<std::size_t>(slot - 1)]->get();
}

engine::GameObject* SavePanel::clearButtonOf(std::int32_t slot) const {
  const std::array<const engine::ObjectRef*, 3> buttons{&clear1, &clear2, &clear3};
  return buttons[static_cast<std::size_t>(slot - 1)]->get();
}

void SavePanel::SetVisibleOfClearButton(engine::GameObject* button, const std::string& level) {
  // Visibility follows the text, so a record still on "Stage 1-1" reads as kEmpty and offers
  // nothing to clear.
  if (button) button->setActive(level != kEmpty);
}

void SavePanel::refresh() {
  for (std::int32_t slot = 1; slot <= 3; ++slot) {
    const std::string level = getLevelFromSave(slotKey(slot, 1));
    if (auto* l = labelOf(slot)) l->text = level;
    SetVisibleOfClearButton(clearButtonOf(slot), level);
  }
}

void SavePanel::onEnable() { refresh(); }

void SavePanel::checkout(std::int32_t slot) {
  // Stored before SetHostGame() runs, so the session already names the slot when the host panel
  // opens.
  Session::get().hostSaveKey = slotKey(slot, 1);
  engine::Trace::event("save_slot", {{"slot", slot}, {"key", Session::get().hostSaveKey}});
  gameObject().setActive(false);
  if (auto* o = mainMenu.get())
    if (auto* menu = o->getComponent<MainMenu>()) menu->SetHostGame();
}

void SavePanel::clear(std::int32_t slot) {
  if (auto* l = labelOf(slot)) l->text = kEmpty;
  // A slot is a pair of records, so both players are reset.
  for (std::int32_t n = 1; n <= 2; ++n) Save::setToDefault(slotKey(slot, n));
  engine::Trace::event("record_stored", {{"key", slotKey(slot, 1)}, {"cleared", true}});
}

void SavePanel::close() {
  if (auto* controls = screenControls.get()) controls->setActive(true);
  gameObject().setActive(false);
}

}  // namespace game
