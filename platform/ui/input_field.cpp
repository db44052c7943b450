/*
 * Edits UTF-8 text by whole characters: typing and backspacing both build a new text and pass it
 * to SetText, which applies the limit and raises the change event.
 */
#include "platform/ui/input_field.h"

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the first `count` characters.
size_t PrefixBytes(std::string_view text, int count) {
  size_t i = 0;
  for (int n = 0; i < text.size(); ++n) {
    if (n == count) return i;
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

}  // namespace

int UiInputField::CharacterCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
  return n;
}

void UiInputField::SetText(std::string_view text) {
  // Cuts between characters, never inside one; a limit of 0 or less means no limit.
  if (characterLimit > 0) text = text.substr(0, PrefixBytes(text, characterLimit));
  if (text == value) return;
  value.assign(text);
  onValueChanged.Invoke(value);
}

void UiInputField::Append(std::string_view typed) { SetText(value + std::string(typed)); }

void UiInputField::Backspace() {
  if (value.empty()) return;
  // For "aé", 3 bytes long, this starts at 2 and steps back to 1, leaving "a".
  size_t end = value.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(value[end]))) --end;
  SetText(std::string_view(value).substr(0, end));
}
