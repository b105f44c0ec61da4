// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu's question before the game ends: Escape on the main screen opens
// it with "No" chosen; "Yes" ends the program (every record is stored already: stores
// write at once), "No", Escape or the pad's B keeps playing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class QuitPopUp : public engine::ComponentOf<QuitPopUp> {
 public:
  static constexpr const char* kQuestion = "Quit Detonaut?";

  /// The on-screen controls, hidden while the question is up.
  engine::ObjectRef screenControls;

  /// Ends the program after this frame.
  void yes();
  /// Closes the question.
  void no();

  void onEnable() override;
};

}  // namespace game
