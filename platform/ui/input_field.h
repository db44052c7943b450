// A text input field of the text renderer: the typed text with an optional
// character limit, a change event on every edit and a submit event (Enter, or a
// form's button).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class UiInputField : public Component {
 public:
  // 0: no limit. Counted in characters (UTF-8 code points), not bytes.
  int characterLimit = 0;
  std::string placeholder;
  Vec2 size{600, 110};
  float fontSize = 44;
  bool focused = false;

  const std::string& text() const { return value; }
  // Cut to the limit; raises onValueChanged when the text changed.
  void SetText(std::string_view text);
  // Typed text (one or more characters) goes in at the end while there is room.
  void Append(std::string_view typed);
  // Removes the last character.
  void Backspace();
  void Submit() { onSubmit.Invoke(value); }

  static int CharacterCount(std::string_view text);

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;

 private:
  std::string value;
};
