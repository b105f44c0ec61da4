// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line text box. A click (or select + submit) focuses it; while focused it
// takes typed text from Input (SDL text input), Backspace deletes, Enter or
// Escape ends the edit. It shows its text through a child Label "Text" and, while
// empty, a child Label "Placeholder" (both made at awake when missing).
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Label;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  /// Most characters (code points) the text may hold; 0: no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  /// Shown in the "Placeholder" label while the text is empty.
  std::string placeholder;
  /// Line height of the text, canvas units.
  float fontSize = 28.0f;
  Color textColor = Color::black();
  Color placeholderColor{0.5f, 0.5f, 0.5f, 1.0f};

  UiEvent<const std::string&> onValueChanged;
  /// The edit ended (Enter, Escape, or focus went elsewhere).
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to the limit and the content type); onValueChanged runs on a change.
  void setText(const std::string& value);
  bool isFocused() const { return focused_; }
  /// Starts typing into this field.
  void activate();
  /// Stops typing; onEndEdit runs if it was focused.
  void deactivate();

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  void onPointerClick(const PointerEvent& e) override;
  void onSubmit() override { activate(); }

  /// Keeps the characters `type` accepts and at most `limit` code points (0: all).
  static std::string filter(const std::string& utf8, ContentType type, int limit);

 private:
  Label* label(const char* name) const;
  void append(const std::string& typed);

  std::string text_;
  bool focused_ = false;
  float caretClock_ = 0.0f;
};

}  // namespace engine
