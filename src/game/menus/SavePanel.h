// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save slots of a two-player campaign: before hosting, the host picks one of three
// pairs of records ("multi1/player1" and "multi1/player2", and so on). Each slot shows the
// level it has reached, or "Empty"; a used slot offers a clear button. Choosing a slot
// makes it the host's record key and opens the host panel.
//
// Who calls what: MainMenu::SetSave() activates the panel; its buttons call the
// operations below; Back or Escape (its panel navigator) closes it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Label;
}

namespace game {

class SavePanel : public engine::ComponentOf<SavePanel> {
 public:
  static constexpr const char* kEmpty = "Empty";

  engine::ObjectRef save1, save2, save3;
  engine::ComponentRef<engine::Label> save1_txt, save2_txt, save3_txt;
  engine::ObjectRef clear1, clear2, clear3;
  engine::ObjectRef mainMenu;
  engine::ObjectRef screenControls;

  /// The slot's level: the first record's playedLevel, or "Empty" when it is unset or
  /// still "Stage 1-1".
  static std::string getLevelFromSave(const std::string& key);
  /// "multi1/player1" for slot 1, and so on.
  static std::string slotKey(std::int32_t slot, std::int32_t playerNumber);

  void CheckoutToSave1() { checkout(1); }
  void CheckoutToSave2() { checkout(2); }
  void CheckoutToSave3() { checkout(3); }
  void ClearSave1() { clear(1); }
  void ClearSave2() { clear(2); }
  void ClearSave3() { clear(3); }
  void SetVisibleOfClearButton(engine::GameObject* button, const std::string& level);
  /// Shows the slots as stored now.
  void refresh();
  void close();

  void onEnable() override;

 private:
  void checkout(std::int32_t slot);
  void clear(std::int32_t slot);
  engine::Label* labelOf(std::int32_t slot) const;
  engine::GameObject* clearButtonOf(std::int32_t slot) const;
};

}  // namespace game
