// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiPlacement.h"

namespace engine {
namespace {
// UTF-8 continuation bytes look like 10xxxxxx, so the top two bits tell them from a lead byte.
// Backspace in update() uses this to step back over a whole character.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte or an invalid lead counts as one byte, so the loop in filter() moves
  // forward on malformed input too.
  return 1;
}

// Judges one whole character against the text kept so far, so a minus passes only in first place
// and a dot only once: "1-2.3.4" as DecimalNumber ends up as "12.34".
bool accepts(ContentType type, const std::string& ch, const std::string& sofar) {
  if (ch.size() == 1 && std::iscntrl(static_cast<unsigned char>(ch[0]))) return false;
  // The cctype functions need a value that fits unsigned char; a plain char may be negative for
  // bytes from 0x80 up.
  unsigned char c = static_cast<unsigned char>(ch[0]);
  switch (type) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return ch.size() == 1 && (std::isdigit(c) || (c == '-' && sofar.empty()));
    case ContentType::DecimalNumber:
      return ch.size() == 1 && (std::isdigit(c) || (c == '-' && sofar.empty()) ||
                                (c == '.' && sofar.find('.') == std::string::npos));
    case ContentType::Alphanumeric:
      return ch.size() == 1 && std::isalnum(c);
  }
  return false;
}

// An existing child is left as it is, with its own layout and font. Without a scene no child can
// be created: the owner stands in for it and the next check returns before anything is added.
void ensureLabel(GameObject& owner, const char* name, float fontSize) {
  if (owner.findChild(name)) return;
  auto* scene = owner.scene();
  GameObject& child = scene ? scene->createObject(name, &owner) : owner;
  if (&child == &owner) return;
  auto& rt = child.addComponent<UiPlacement>();
  rt.stretchToParent();
  rt.sizeDelta = {-16.0f, 0.0f};  // a little margin inside the box
  auto& l = child.addComponent<Label>();
  l.alignment = TextAlignment::MiddleLeft;
  l.fontSize = fontSize;
}
}  // namespace

std::string InputField::filter(const std::string& utf8, ContentType type, int limit) {
  std::string out;
  int count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
    if (i + n > utf8.size()) break;  // a cut sequence at the end is dropped
    std::string ch = utf8.substr(i, n);
    i += n;
    // Rejected characters are skipped before the limit is checked, so they use up none of it:
    // "a1b2c3" as IntegerNumber with limit 2 gives "12".
    if (!accepts(type, ch, out)) continue;
    if (limit > 0 && count >= limit) break;
    out += ch;
    ++count;
  }
  return out;
}

// The comparison uses the filtered text, so input that is wholly rejected raises no
// onValueChanged.
void InputField::setText(const std::string& value) {
  std::string v = filter(value, contentType, characterLimit);
  if (v == text_) return;
  text_ = std::move(v);
  onValueChanged.invoke(text_);
}

// Old and new text are filtered together, so a typed minus or dot is judged by its place in the
// whole text and the limit counts all of it.
void InputField::append(const std::string& typed) { setText(text_ + typed); }

void InputField::activate() {
  if (!isInteractable()) return;
  if (auto* s = scene()) {
    auto& es = s->service<EventSystem>();
    es.setSelected(this);
    es.setFocusedField(this);
  }
  if (focused_) return;
  focused_ = true;
  caretClock_ = 0.0f;
  Input::setTextInputActive(true);
}

// The flag is cleared before anything else runs, so a second call, for example from an onEndEdit
// listener, returns at once and the event is not raised twice.
void InputField::deactivate() {
  if (!focused_) return;
  focused_ = false;
  Input::setTextInputActive(false);
  // Focus is given up only while this field still holds it; clearing it regardless would take it
  // from a field that has just been activated.
  if (auto* s = scene())
    if (auto* es = s->findService<EventSystem>(); es && es->focusedField() == this)
      es->setFocusedField(nullptr);
  onEndEdit.invoke(text_);
}

void InputField::awake() {
  ensureLabel(gameObject(), "Placeholder", fontSize);
  ensureLabel(gameObject(), "Text", fontSize);
  // The limit or content type may have changed since the text was set. The result is stored
  // directly, so no onValueChanged runs here.
  text_ = filter(text_, contentType, characterLimit);
}

void InputField::update() {
  if (!focused_) return;
  caretClock_ += Time::unscaledDeltaTime();
  // Typed text is added before Backspace is handled, so when both come in one frame the newest
  // character is the one deleted.
  if (!Input::inputString().empty()) append(Input::inputString());
  if (Input::getKeyDown(Key::Backspace) && !text_.empty()) {
    // Steps back from the last byte to the lead byte: for "é" (C3 A9) it moves from A9 to C3 and
    // erases both, which leaves valid UTF-8.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.erase(end);
    onValueChanged.invoke(text_);
  }
  if (Input::getKeyDown(Key::Enter) || Input::getKeyDown(Key::KeypadEnter) || Input::getKeyDown(Key::Escape))
    deactivate();
}

void InputField::lateUpdate() {
  Selectable::lateUpdate();
  if (auto* t = label("Text")) {
    // The caret is on for half a second and off for the next: a clock of 0.3 gives 0 (on), 0.7
    // gives 1 (off). It is added to the label only and never enters text_.
    bool caretOn = focused_ && static_cast<int>(caretClock_ * 2.0f) % 2 == 0;
    t->text = text_ + (caretOn ? "|" : "");
    t->color = textColor;
    t->fontSize = fontSize;
  }
  if (auto* p = label("Placeholder")) {
    p->text = text_.empty() && !focused_ ? placeholder : std::string();
    p->color = placeholderColor;
    p->fontSize = fontSize;
  }
}

void InputField::onDisable() {
  deactivate();
  Selectable::onDisable();
}

void InputField::onDestroy() {
  // No onEndEdit here: its listeners may belong to objects going away in the same frame.
  if (!focused_) return;
  focused_ = false;
  // Text input is switched through a static call, not per field, so it would stay on after this
  // field is gone.
  Input::setTextInputActive(false);
}

void InputField::onPointerClick(const PointerEvent&) { activate(); }

Label* InputField::label(const char* name) const {
  auto* child = gameObject().findChild(name);
  return child ? child->getComponent<Label>() : nullptr;
}

}  // namespace engine
