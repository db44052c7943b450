// Writes prefix + number + suffix into a text element through a reused buffer, so count-ups that
// refresh every frame stop allocating once the buffer has grown.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "platform/ui/ui_text.h"

class AffixedIntText {
 public:
  static void Write(UiText* text, std::string& buffer, std::string_view prefix, int value, std::string_view suffix) {
    if (!text) return;
    char digits[16];
    auto result = std::to_chars(digits, digits + sizeof(digits), value);
    buffer.assign(prefix);
    buffer.append(digits, result.ptr);
    buffer.append(suffix);
    text->SetText(buffer);
  }
};
