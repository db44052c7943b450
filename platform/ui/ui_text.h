// A text element of the interface.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

enum class TextAlign { Left, Center, Right };

class UiText : public Component {
 public:
  const std::string& text() const { return value; }
  // Reuses the string's storage, so refreshing a number each frame does not allocate.
  void SetText(std::string_view t) { value.assign(t.data(), t.size()); }
  void SetInt(int v) {
    char buf[16];
    int n = std::snprintf(buf, sizeof(buf), "%d", v);
    value.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
  }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  Color color{1, 1, 1, 1};
  float fontSize = 48;
  TextAlign align = TextAlign::Center;
  bool strikethrough = false;
  bool bold = false;
  // Plain text wider than this (in canvas units) is broken into lines at spaces; 0 keeps one line.
  float maxWidth = 0;

 private:
  std::string value;
};
