// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/ControlsPanel.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/BindingSlot.h"
#include "game/persistence/Save.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::Input;
using engine::Key;

constexpr engine::Color kSlot = screen::kButtonDark;
constexpr engine::Color kClash{0.78f, 0.18f, 0.16f, 1.0f};
constexpr engine::Color kListening{0.20f, 0.52f, 0.26f, 1.0f};
constexpr engine::Color kProblem{1.0f, 0.45f, 0.38f, 1.0f};

void paint(engine::GameObject& o, engine::Color colour) {
  if (auto* img = o.getComponent<engine::UiImage>()) img->color = colour;
}

void setText(engine::GameObject& o, const std::string& text) {
  if (auto* l = screen::buttonLabel(o)) l->text = text;
}

// An unbound key shows as a dash; others take their name from the player's keyboard layout.
std::string keyText(std::int32_t key) {
  return key == kNoKey ? std::string("-") : engine::KeyboardLayout::label(static_cast<Key>(key));
}

}  // namespace

// Tab 0 is the hero, 1 to 4 are battle places and pads start at 5, so tab 3 is "Battle P3" and tab
// 6 gives 6 - 5 + 1, "Pad 2".
std::string ControlsPanel::tabName(int tab) {
  if (tab == kHeroTab) return "Campaign";
  if (tab < kFirstPadTab) return "Battle P" + std::to_string(tab);
  return "Pad " + std::to_string(tab - kFirstPadTab + 1);
}

std::string ControlsPanel::shownName() const { return tabName(shown); }

void ControlsPanel::showTab(int tab) {
  // shown is used as an index and cast to a KeyPlace, so a tab out of range must not get into it.
  if (tab < 0 || tab >= kTabCount) return;
  stopListening();
  shown = tab;
  // The message is emptied before refresh(), which writes its warning about red keys only into an
  // empty one.
  say("", false);
  refresh();
}

// Stays true for the rest of the frame in which the slot stopped listening, so a caller can tell
// that this frame's key was already used.
bool ControlsPanel::listensFor(const BindingSlot& slot) const {
  if (listening_.get() == &slot) return true;
  return last_.get() == &slot && heardAt_ == engine::Time::frameCount();
}

void ControlsPanel::choose(BindingSlot& slot) {
  // Choosing the slot that already listens changes nothing; its start frame and prompt stay.
  if (listening_.get() == &slot) return;
  listen(slot);
}

void ControlsPanel::listen(BindingSlot& slot) {
  stopListening();
  listening_ = &slot;
  last_ = &slot;
  // update() skips this frame, so the press that chose the slot is not taken as its new key.
  startedAt_ = engine::Time::frameCount();
  const std::string what = shownName() + "'s " + actionName(slot.action);
  if (padTab()) {
    const std::int32_t now = Save::getOptionsSave().bindings.padOf(padNumber()).of(slot.action);
    say("Press a pad button for " + what + ". Escape or Back keeps " + padButtonName(now) +
            ", Delete clears it.",
        false);
  } else {
    const std::int32_t now = Save::getOptionsSave()
                                 .bindings.keysOf(keyPlace())
                                 .of(slot.action)[static_cast<std::size_t>(slot.slot)];
    say("Press the new key for " + what + ". Escape keeps " + keyText(now) + ", Delete clears it.", false);
  }
  refresh();
}

void ControlsPanel::stopListening() {
  // Without a listening slot heardAt_ must stay as it is, or closing or changing tabs would mark a
  // key as just taken.
  if (!listening_.get()) return;
  // Cleared before refresh(), so the slot is drawn with its stored key and not as listening.
  listening_ = {};
  heardAt_ = engine::Time::frameCount();
  refresh();
}

void ControlsPanel::say(const std::string& text, bool problem) {
  if (auto* l = message.get()) {
    l->text = text;
    l->color = problem ? kProblem : screen::kText;
  }
}

// On a clash listening_ is left alone, so the slot waits for another press and the caller returns
// without storing anything.
bool ControlsPanel::refused(const BindingSlot& slot, const std::string& pressed,
                            const std::optional<std::string>& clash, const char* kind) {
  if (!clash) return false;
  engine::Trace::event(
      "key_refused",
      {{"place", shownName()}, {"action", actionName(slot.action)}, {"key", pressed}, {"reason", *clash}});
  say(*clash + ": choose another " + kind + " (Escape keeps the old one).", true);
  heardAt_ = engine::Time::frameCount();
  return true;
}

void ControlsPanel::bound(const BindingSlot& slot, const std::string& pressed) {
  engine::Trace::event(
      "key_bound",
      {{"place", shownName()}, {"action", actionName(slot.action)}, {"slot", slot.slot}, {"key", pressed}});
  say(std::string(actionName(slot.action)) + " of " + shownName() + ": " + pressed, false);
  // The result is already in the message, so the refresh() in here does not replace it with the
  // red keys warning.
  stopListening();
}

void ControlsPanel::bindKey(BindingSlot& slot, std::int32_t key) {
  // Works on a copy: a refused key leaves the stored options untouched, and an accepted one is
  // stored before bound() redraws from the store.
  OptionsSave options = Save::getOptionsSave();
  if (refused(slot, keyText(key), findKeyClash(options.bindings, keyPlace(), slot.action, slot.slot, key),
              "key"))
    return;
  options.bindings.keysOf(keyPlace()).of(slot.action)[static_cast<std::size_t>(slot.slot)] = key;
  Save::setOptionsSave(options);
  bound(slot, keyText(key));
}

void ControlsPanel::bindButton(BindingSlot& slot, std::int32_t button) {
  OptionsSave options = Save::getOptionsSave();
  if (refused(slot, padButtonName(button),
              findButtonClash(options.bindings, padNumber(), slot.action, button), "button"))
    return;
  // Pad numbers count from 1 and the array from 0: tab 6 is pad 2, at index 1.
  options.bindings.pads[static_cast<std::size_t>(padNumber() - 1)].of(slot.action) = button;
  Save::setOptionsSave(options);
  bound(slot, padButtonName(button));
}

// The order of the tests matters: losing the selection, then the starting frame, then the ways to
// keep or clear, and last the scan for a new key. Escape and Delete are handled before the scan,
// so neither can be bound.
void ControlsPanel::update() {
  BindingSlot* slot = listening_.get();
  if (!slot) return;
  // Another button was chosen (a click elsewhere): the old key stays.
  if (!slot->isSelected()) {
    stopListening();
    say("", false);
    return;
  }
  if (startedAt_ == engine::Time::frameCount()) return;
  // A pad's way back keeps the key too, so a player with a pad alone is never stuck: B
  // while a key is wanted, Back while a pad button other than a pause is.
  const bool padBack =
      Input::getButtonDown(engine::PadButton::Back) && (!padTab() || slot->action != ControlAction::Pause);
  const bool padB = !padTab() && Input::getButtonDown(engine::PadButton::B);
  // Back pressed for a pad's pause passes this test and reaches the button scan, so it can be
  // bound there; Escape still keeps the old button.
  if (Input::getKeyDown(Key::Escape) || padBack || padB) {
    say("Kept.", false);
    stopListening();
    return;
  }
  if (Input::getKeyDown(Key::Delete)) {
    OptionsSave options = Save::getOptionsSave();
    if (padTab())
      options.bindings.pads[static_cast<std::size_t>(padNumber() - 1)].of(slot->action) = kNoButton;
    else
      options.bindings.keysOf(keyPlace()).of(slot->action)[static_cast<std::size_t>(slot->slot)] = kNoKey;
    Save::setOptionsSave(options);
    engine::Trace::event("key_cleared", {{"place", shownName()}, {"action", actionName(slot->action)}});
    say(std::string(actionName(slot->action)) + " of " + shownName() + ": cleared", false);
    stopListening();
    return;
  }
  if (padTab()) {
    // The first button found down in index order is taken, so two pressed in one frame bind one.
    for (int b = 0; b < engine::kPadButtonCount; ++b)
      if (Input::getButtonDown(b)) {
        bindButton(*slot, b);
        return;
      }
    // On a pad tab the keyboard serves only for the keep and clear keys above.
    return;
  }
  for (int k = 1; k < engine::kKeyCount; ++k)
    if (Input::getKeyDown(static_cast<Key>(k))) {
      bindKey(*slot, k);
      return;
    }
}

void ControlsPanel::resetShown() {
  stopListening();
  OptionsSave options = Save::getOptionsSave();
  if (padTab()) {
    options.bindings.pads[static_cast<std::size_t>(padNumber() - 1)] = PadButtons{};
  } else if (keyPlace() == KeyPlace::Hero) {
    options.bindings.hero = ControlBindings::heroDefaults();
  } else {
    // On a battle tab shown is the player number, 1 to 4, and picks that player's defaults.
    options.bindings.keysOf(keyPlace()) = ControlBindings::battleDefaults(shown);
  }
  Save::setOptionsSave(options);
  engine::Trace::event("controls_reset", {{"place", shownName()}});
  say(shownName() + ": the defaults again.", false);
  refresh();
}

// Redraws everything from the stored options, so a change has to be saved before this is called.
void ControlsPanel::refresh() {
  const ControlBindings bindings = Save::getOptionsSave().bindings;
  for (int t = 0; t < kTabCount; ++t)
    if (auto* o = tabs[static_cast<std::size_t>(t)].get()) paint(*o, t == shown ? screen::kButton : kSlot);
  if (auto* l = subtitle.get()) {
    if (shown == kHeroTab)
      l->text = "The hero of the campaign and of survival";
    else if (!padTab())
      l->text = "Player " + std::to_string(shown) + " of a battle at this keyboard";
    else
      l->text = "Game pad " + std::to_string(padNumber()) +
                " (in the order pads were connected; its stick moves too)";
  }
  bool anyClash = false;
  for (int a = 0; a < kControlActionCount; ++a) {
    const auto action = static_cast<ControlAction>(a);
    for (int s = 0; s < 2; ++s) {
      BindingSlot* slot = slots[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)].get();
      if (!slot) continue;
      engine::GameObject& o = slot->gameObject();
      // A pad has one button per action, so the second slot is hidden; the setActive(true) below
      // brings it back on a keyboard tab.
      if (padTab() && s == 1) {
        o.setActive(false);
        continue;
      }
      o.setActive(true);
      bool clash = false;
      std::string text;
      if (padTab()) {
        text = padButtonName(bindings.padOf(padNumber()).of(action));
        clash = buttonClashes(bindings, padNumber(), action);
      } else {
        text = keyText(bindings.keysOf(keyPlace()).of(action)[static_cast<std::size_t>(s)]);
        clash = keyClashes(bindings, keyPlace(), action, s);
      }
      const bool listening = listening_.get() == slot;
      if (listening) text = padTab() ? "Press a button..." : "Press a key...";
      setText(o, text);
      // Listening takes precedence over a clash, so a red slot turns to the listening colour while
      // it waits.
      paint(o, listening ? kListening : (clash ? kClash : kSlot));
      anyClash = anyClash || clash;
    }
  }
  // The warning gives way to a prompt or a result: it appears only when no slot listens and the
  // message is empty.
  if (anyClash && !listening_.get() && message.get() && message->text.empty())
    say("The red keys play more than one action: choose one of them again.", true);
}

void ControlsPanel::close() {
  stopListening();
  gameObject().setActive(false);
}

void ControlsPanel::onEnable() {
  say("", false);
  refresh();
}

// Drops both slots directly, without the redraw stopListening() would do on a panel being hidden.
// With last_ empty, no slot counts as having just taken a key when the panel returns.
void ControlsPanel::onDisable() {
  listening_ = {};
  last_ = {};
}

}  // namespace game
