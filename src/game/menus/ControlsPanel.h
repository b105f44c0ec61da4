// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls screen, opened from the options panel: for the hero (campaign and
// survival), each of the four battle places and each game pad, which key or button plays
// each action (up, down, left, right, bomb, fire, pause). A place is chosen on the row of
// tabs; choosing one of its keys listens for the new one:
//
//   any key (or, for a pad, any pad button)  binds it, unless it would play two actions
//                                            (ControlBindings' rules): then the screen
//                                            says where it is and keeps listening
//   Escape (or a pad's B, Back)              keeps the key that was there
//   Delete                                   leaves the action without this key
//
// Every binding is stored at once in the options record; "Reset to defaults" puts back the
// shown place's defaults. Keys are named as the player's keyboard names them, and keys that
// clash in a stored record (edited by hand) show red.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/persistence/ControlBindings.h"

namespace engine {
class Label;
}

namespace game {

class BindingSlot;

class ControlsPanel : public engine::ComponentOf<ControlsPanel> {
 public:
  /// The tabs: the hero, battle places 1 to 4, pads 1 to 4.
  static constexpr int kHeroTab = 0;
  static constexpr int kFirstPadTab = 1 + kBattlePlaces;
  static constexpr int kTabCount = kFirstPadTab + kBoundPads;

  std::array<engine::ObjectRef, kTabCount> tabs;
  /// Two slots per action; a pad shows the first only.
  std::array<std::array<engine::ComponentRef<BindingSlot>, 2>, kControlActionCount> slots;
  engine::ComponentRef<engine::Label> subtitle;
  engine::ComponentRef<engine::Label> message;
  /// The tab shown.
  int shown = kHeroTab;

  /// "Campaign" (the hero), "Battle P1" .. "Battle P4", "Pad 1" .. "Pad 4".
  static std::string tabName(int tab);

  void showTab(int tab);
  /// Listens for the new key of `slot`.
  void choose(BindingSlot& slot);
  /// Whether `slot` listens for a key now (or took one this frame).
  bool listensFor(const BindingSlot& slot) const;
  /// The shown place's keys or buttons back to their defaults.
  void resetShown();
  void close();

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void refresh();
  void listen(BindingSlot& slot);
  void stopListening();
  /// Says why `pressed` cannot be bound to `slot` when there is a `clash`; false when not.
  bool refused(const BindingSlot& slot, const std::string& pressed, const std::optional<std::string>& clash,
               const char* kind);
  void bound(const BindingSlot& slot, const std::string& pressed);
  void bindKey(BindingSlot& slot, std::int32_t key);
  void bindButton(BindingSlot& slot, std::int32_t button);
  void say(const std::string& text, bool problem);
  bool padTab() const { return shown >= kFirstPadTab; }
  int padNumber() const { return shown - kFirstPadTab + 1; }
  KeyPlace keyPlace() const { return static_cast<KeyPlace>(shown); }
  std::string shownName() const;

  engine::ComponentRef<BindingSlot> listening_;
  /// The slot that last listened, and the frames in which it started and stopped: the key
  /// that started it is not bound, the key it took does not also act on the panel.
  engine::ComponentRef<BindingSlot> last_;
  std::int64_t startedAt_ = -1;
  std::int64_t heardAt_ = -1;
};

}  // namespace game
