// Text drawing with stb_truetype: two faces baked into glyph atlases at two sizes on one SDL texture,
// laid out in local units (y up) and drawn through the painter.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "frontend/text_memo.h"
#include "platform/core/math.h"
#include "platform/ui/ui_text.h"

namespace frontend {

class Painter;

// Understands a little rich text: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>; other tags are
// left out.
class Font {
 public:
  static constexpr const char* REGULAR_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr float LINE_SPACING = 1.2f;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Bakes the atlases; false (and text is skipped) when the font files cannot be read.
  bool Load(SDL_Renderer* renderer, const std::string& regularPath = REGULAR_PATH,
            const std::string& boldPath = BOLD_PATH);
  bool isLoaded() const { return loaded; }
  // The texture of every glyph, and where on it lies plain white (for shapes drawn in the same call).
  SDL_Texture* texture() const { return sheet; }
  SDL_FPoint solidTexel() const;

  // Width of the widest line at this size (em height in local units).
  float Measure(std::string_view text, float size, bool bold = false) const;
  // Draws the text centred vertically on `origin`, aligned horizontally to it.
  void Draw(Painter& painter, std::string_view text, Vec2 origin, float size, Color color, TextAlign align,
            bool bold = false, bool strikethrough = false);
  // As Draw, with lines broken at spaces to stay within maxWidth (0: no limit).
  void DrawWrapped(Painter& painter, std::string_view text, Vec2 origin, float size, Color color, TextAlign align,
                   float maxWidth, bool bold = false, bool strikethrough = false);

 private:
  struct Atlas;
  struct Face;

  const Atlas* Pick(const Face& face, float pixelSize) const;
  float LineWidth(const Face& face, std::string_view line, float size) const;
  void BreakLines(const Face& face, std::string_view text, float size, float maxWidth);
  void DrawLine(Painter& painter, const Face& face, std::string_view line, Vec2 start, float size, Color& color,
                bool strikethrough);

  void DropSheet();

  std::vector<std::unique_ptr<Face>> faces;  // regular, bold
  SDL_Texture* sheet = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Color> colorStack;
  std::vector<std::string_view> lineBreaks;
  std::vector<std::pair<size_t, size_t>> lineEnds;  // where each line's quads end in `vertices`, `indices`
  TextMemo memo;
  bool loaded = false;
};

}  // namespace frontend
